/*
 * Judges an input path by its file status without opening it; symbolic links are followed, so a
 * dangling link counts as missing.
 */
#include "core/files/input_path.h"

#include "core/files/error.h"
#include "core/text/printable.h"
#include "core/text/utf.h"

namespace tolvik {

bool InputExists(const std::filesystem::path& path, InputKind kind) {
  if (path.empty()) return false;
  std::error_code ec;
  auto status = std::filesystem::status(path, ec);
  // The error_code overload reports instead of throwing, so a path whose status cannot be had
  // counts as not existing.
  if (ec || !std::filesystem::exists(status)) return false;
  return kind == InputKind::FileOrFolder || !std::filesystem::is_directory(status);
}

void RequireReadableTwice(const std::filesystem::path& path) {
  // InputKind::File leaves out folders, so a folder returns here just as a missing path does.
  if (!InputExists(path, InputKind::File)) return;
  std::error_code ec;
  const auto status = std::filesystem::status(path, ec);
  if (ec || std::filesystem::is_regular_file(status)) return;
  // A device reads otherwise the second time, or never ends (/dev/zero), or waits for a typist.
  const bool pipe = std::filesystem::is_fifo(status) || std::filesystem::is_socket(status);
  throw Error(std::u16string(pipe ? u"パイプ" : u"装置") + u"からは読み込めません（ファイルを2回読みます）：" +
              Printable(FromPath(path)));
}

}  // namespace tolvik

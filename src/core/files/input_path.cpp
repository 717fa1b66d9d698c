#include "core/files/input_path.h"

#include "core/files/error.h"
#include "core/text/utf.h"

namespace tolvik {

bool InputExists(const std::filesystem::path& path, InputKind kind) {
  if (path.empty()) return false;
  std::error_code ec;
  auto status = std::filesystem::status(path, ec);
  if (ec || !std::filesystem::exists(status)) return false;
  return kind == InputKind::FileOrFolder || !std::filesystem::is_directory(status);
}

void RequireReadableTwice(const std::filesystem::path& path) {
  std::error_code ec;
  if (InputExists(path, InputKind::File) && !std::filesystem::is_regular_file(path, ec))
    throw Error(u"パイプからは読み込めません（ファイルを2回読みます）：" + FromPath(path));
}

}  // namespace tolvik

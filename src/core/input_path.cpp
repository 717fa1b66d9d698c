/*
 * Checks that an input path exists, counting an empty path or a failed status query as absent.
 */
#include "core/input_path.h"

namespace tolvik {

bool InputExists(const std::filesystem::path& path, InputKind kind) {
  if (path.empty()) return false;
  std::error_code ec;
  auto status = std::filesystem::status(path, ec);
  if (ec || !std::filesystem::exists(status)) return false;
  return kind == InputKind::FileOrFolder || !std::filesystem::is_directory(status);
}

}  // namespace tolvik

#include "replace/file_check.h"

namespace tolvik::replace {

bool FileExists(const std::filesystem::path& file) {
  if (file.empty()) return false;
  std::error_code ec;
  return std::filesystem::exists(file, ec);
}

std::u16string InsertBeforeExtension(std::u16string_view name, std::u16string_view insert) {
  size_t dot = name.rfind(u'.');
  std::u16string out(name);
  if (dot == std::u16string_view::npos || dot == 0)
    out += insert;
  else
    out.insert(dot, insert);
  return out;
}

}  // namespace tolvik::replace

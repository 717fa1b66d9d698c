#include "replace/file_check.h"

namespace tolvik::replace {

bool FileExists(const std::filesystem::path& file) {
  if (file.empty()) return false;
  std::error_code ec;
  return std::filesystem::exists(file, ec);
}

std::string_view TrimBytes(std::string_view field) {
  auto blank = [](char c) { return static_cast<unsigned char>(c) <= 32; };
  while (!field.empty() && blank(field.front())) field.remove_prefix(1);
  while (!field.empty() && blank(field.back())) field.remove_suffix(1);
  return field;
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

#include "core/files/output_name.h"

#include "core/files/error.h"

namespace tolvik {

namespace {
bool IsForbidden(char16_t c) {
  return c < 0x20 || std::u16string_view(u"\\/:*?\"<>|").find(c) != std::u16string_view::npos;
}
}  // namespace

bool IsPlainFileName(std::u16string_view name) {
  if (name.empty() || name == u"." || name == u"..") return false;
  for (char16_t c : name)
    if (IsForbidden(c) || c == 0x7F) return false;
  return true;
}

void CheckOutputName(std::u16string_view name) {
  if (!IsPlainFileName(name)) throw Error(u"出力ファイル名に使えない文字があります：" + std::u16string(name));
}

std::u16string SanitizeFolderName(std::u16string_view name) {
  std::u16string out(name);
  for (char16_t& c : out)
    if (IsForbidden(c)) c = u'_';
  return out;
}

}  // namespace tolvik

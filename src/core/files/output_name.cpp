/*
 * Decides whether a text can serve as a file name, looking at the text alone and never at the
 * disk. Refusal holds the rules and returns the first one broken as message text; IsPlainFileName
 * and CheckOutputName both ask it, so they cannot disagree. SanitizeFolderName repairs instead of
 * refusing.
 */
#include "core/files/output_name.h"

#include <array>
#include <optional>

#include "core/files/error.h"
#include "core/text/printable.h"
#include "core/text/text.h"

namespace tolvik {

namespace {

bool IsForbidden(char16_t c) {
  return c < 0x20 || std::u16string_view(u"\\/:*?\"<>|").find(c) != std::u16string_view::npos;
}

bool EndsInDotOrBlank(std::u16string_view name) {
  return !name.empty() && (name.back() == u'.' || name.back() == u' ');
}

// Windows opens a device for these names, whatever follows the first dot; blanks before the dot do
// not count ("NUL .txt" is the device too).
bool IsDeviceName(std::u16string_view name) {
  // Without a dot, find gives npos and substr keeps the whole name. "con.tar.gz" leaves "con", a
  // device in any case.
  std::u16string_view base = name.substr(0, name.find(u'.'));
  while (!base.empty() && base.back() == u' ') base.remove_suffix(1);
  static constexpr std::array<std::u16string_view, 6> kNames{u"CON", u"PRN", u"AUX", u"NUL", u"CONIN$", u"CONOUT$"};
  for (std::u16string_view device : kNames)
    if (EqualsAsciiNoCase(base, device)) return true;
  // A numbered device has exactly four units: "COM10" and "COM0" both pass, "com1.txt" does not.
  if (base.size() != 4) return false;
  const std::u16string_view prefix = base.substr(0, 3);
  const char16_t digit = base[3];
  const bool numbered =
      (digit >= u'1' && digit <= u'9') || digit == u'\u00B9' || digit == u'\u00B2' || digit == u'\u00B3';
  return numbered && (EqualsAsciiNoCase(prefix, u"COM") || EqualsAsciiNoCase(prefix, u"LPT"));
}

// The refusal of `name`, or none.
std::optional<std::u16string_view> Refusal(std::u16string_view name) {
  bool forbidden = name.empty() || name == u"." || name == u"..";
  // U+007F is tested here and not in IsForbidden, which SanitizeFolderName shares and which leaves
  // that code alone.
  for (char16_t c : name) forbidden = forbidden || IsForbidden(c) || c == 0x7F;
  if (forbidden) return u"出力ファイル名に使えない文字があります：";
  if (EndsInDotOrBlank(name)) return u"出力ファイル名の末尾に「.」や空白は使えません：";
  if (IsDeviceName(name))
    return u"出力ファイル名にWindowsの装置名（CON、PRN、AUX、NUL、COM1～COM9、LPT1～LPT9）は使えません：";
  return std::nullopt;
}

}  // namespace

bool IsPlainFileName(std::u16string_view name) {
  return !Refusal(name);
}

void CheckOutputName(std::u16string_view name) {
  if (const auto refusal = Refusal(name)) throw Error(std::u16string(*refusal) + Printable(name));
}

std::u16string SanitizeFolderName(std::u16string_view name) {
  std::u16string out(name);
  for (char16_t& c : out)
    if (IsForbidden(c)) c = u'_';
  // Walks back from the end and stops at the first other character: "a/b. " is "a_b. " by now and
  // becomes "a_b__".
  for (auto c = out.rbegin(); c != out.rend() && (*c == u'.' || *c == u' '); ++c) *c = u'_';
  return out;
}

}  // namespace tolvik

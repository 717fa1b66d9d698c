#include "core/cp932.h"

#include <unicode/ucnv.h>
#include <unicode/ucnv_cb.h>

#include <memory>

#include "core/error.h"

namespace tolvik {

namespace {

struct ConverterCloser {
  void operator()(UConverter* c) const { ucnv_close(c); }
};
using ConverterPtr = std::unique_ptr<UConverter, ConverterCloser>;

// Every byte sequence that is not CP932 decodes to U+FFFD (ICU's own choice for a single byte would
// be U+001A, which reads like the end-of-file byte).
void ReplacementCallback(const void*, UConverterToUnicodeArgs* args, const char*, int32_t, UConverterCallbackReason reason,
                         UErrorCode* err) {
  if (reason > UCNV_IRREGULAR) return;  // reset, close and clone need nothing
  static const UChar kReplacement = 0xFFFD;
  *err = U_ZERO_ERROR;
  ucnv_cbToUWriteUChars(args, &kReplacement, 1, 0, err);
}

ConverterPtr OpenConverter() {
  UErrorCode status = U_ZERO_ERROR;
  ConverterPtr conv(ucnv_open("windows-932", &status));
  if (U_FAILURE(status) || !conv) throw Error(u"文字コード変換（CP932）を準備できません");
  ucnv_setFallback(conv.get(), true);
  status = U_ZERO_ERROR;
  ucnv_setSubstChars(conv.get(), "?", 1, &status);
  status = U_ZERO_ERROR;
  ucnv_setToUCallBack(conv.get(), ReplacementCallback, nullptr, nullptr, nullptr, &status);
  return conv;
}

// One converter per thread: opening one costs far more than a short line.
UConverter* Converter() {
  thread_local ConverterPtr conv = OpenConverter();
  ucnv_reset(conv.get());
  return conv.get();
}

// The code points that Unicode-based sources spell differently from CP932, mapped to the
// characters whose CP932 bytes Windows writes for them.
char16_t WindowsLookAlike(char16_t c) {
  switch (c) {
    case 0x301C: return 0xFF5E;  // WAVE DASH -> 81 60
    case 0x2014: return 0x2015;  // EM DASH -> 81 5C
    case 0x2016: return 0x2225;  // DOUBLE VERTICAL LINE -> 81 61
    case 0x2212: return 0xFF0D;  // MINUS SIGN -> 81 7C
    case 0x00A2: return 0xFFE0;  // CENT SIGN -> 81 91
    case 0x00A3: return 0xFFE1;  // POUND SIGN -> 81 92
    case 0x00AC: return 0xFFE2;  // NOT SIGN -> 81 CA
    case 0x00A5: return 0x005C;  // YEN SIGN -> 5C
    default: return c;
  }
}

bool NeedsLookAlike(char16_t c) { return WindowsLookAlike(c) != c; }

}  // namespace

std::u16string DecodeCp932(std::string_view bytes) {
  std::u16string out;
  size_t i = 0;
  // Most claim and export data is ASCII: skip ICU for it.
  while (i < bytes.size() && static_cast<unsigned char>(bytes[i]) < 0x80) ++i;
  out.assign(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(i));
  if (i == bytes.size()) return out;
  UConverter* conv = Converter();
  UErrorCode status = U_ZERO_ERROR;
  std::string_view rest = bytes.substr(i);
  size_t base = out.size();
  out.resize(base + rest.size() + 1);
  int32_t n = ucnv_toUChars(conv, reinterpret_cast<UChar*>(out.data() + base), static_cast<int32_t>(rest.size() + 1),
                            rest.data(), static_cast<int32_t>(rest.size()), &status);
  if (U_FAILURE(status)) throw Error(u"CP932 の文字を読み取れません");
  out.resize(base + static_cast<size_t>(n));
  return out;
}

void AppendCp932(std::u16string_view text, std::string& out) {
  size_t i = 0;
  while (i < text.size() && text[i] < 0x80) out.push_back(static_cast<char>(text[i++]));
  if (i == text.size()) return;
  std::u16string mapped(text.substr(i));
  for (char16_t& c : mapped)
    if (NeedsLookAlike(c)) c = WindowsLookAlike(c);
  UConverter* conv = Converter();
  UErrorCode status = U_ZERO_ERROR;
  size_t base = out.size();
  size_t capacity = mapped.size() * 2 + 1;
  out.resize(base + capacity);
  int32_t n = ucnv_fromUChars(conv, out.data() + base, static_cast<int32_t>(capacity),
                              reinterpret_cast<const UChar*>(mapped.data()), static_cast<int32_t>(mapped.size()),
                              &status);
  if (U_FAILURE(status)) throw Error(u"CP932 に変換できません");
  out.resize(base + static_cast<size_t>(n));
}

std::string EncodeCp932(std::u16string_view text) {
  std::string out;
  out.reserve(text.size() * 2);
  AppendCp932(text, out);
  return out;
}

std::u16string DecodeUtf16(std::string_view bytes, bool bigEndian) {
  std::u16string out(bytes.size() / 2, u'\0');
  for (size_t k = 0; k < out.size(); ++k) {
    auto hi = static_cast<unsigned char>(bytes[2 * k + (bigEndian ? 0 : 1)]);
    auto lo = static_cast<unsigned char>(bytes[2 * k + (bigEndian ? 1 : 0)]);
    out[k] = static_cast<char16_t>((hi << 8) | lo);
  }
  if (bytes.size() % 2) out.push_back(0xFFFD);  // a dangling odd byte
  return out;
}

}  // namespace tolvik

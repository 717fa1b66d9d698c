#include "core/cp932.h"

#include <unicode/ucnv.h>
#include <unicode/ucnv_cb.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/error.h"

namespace tolvik {

namespace {

struct ConverterCloser {
  void operator()(UConverter* c) const { ucnv_close(c); }
};
using ConverterPtr = std::unique_ptr<UConverter, ConverterCloser>;

// Every byte sequence that is not CP932 decodes to U+FFFD (ICU's own choice for a single byte would
// be U+001A, which reads like the end-of-file byte).
void ReplacementCallback(const void*, UConverterToUnicodeArgs* args, const char*, int32_t,
                         UConverterCallbackReason reason, UErrorCode* err) {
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

// The code points that Unicode-based sources spell differently from CP932, mapped to the
// characters whose CP932 bytes Windows writes for them.
char16_t WindowsLookAlike(char16_t c) {
  switch (c) {
    case 0x301C:
      return 0xFF5E;  // WAVE DASH -> 81 60
    case 0x2014:
      return 0x2015;  // EM DASH -> 81 5C
    case 0x2016:
      return 0x2225;  // DOUBLE VERTICAL LINE -> 81 61
    case 0x2212:
      return 0xFF0D;  // MINUS SIGN -> 81 7C
    case 0x00A2:
      return 0xFFE0;  // CENT SIGN -> 81 91
    case 0x00A3:
      return 0xFFE1;  // POUND SIGN -> 81 92
    case 0x00AC:
      return 0xFFE2;  // NOT SIGN -> 81 CA
    case 0x00A5:
      return 0x005C;  // YEN SIGN -> 5C
    default:
      return c;
  }
}

bool IsTrailByte(unsigned char b) {
  return (b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFC);
}

// ICU answers one conversion call in about the time a short line takes to scan, so the hot paths
// use tables filled once from the same converter. Bytes and code units below 0x80 map to themselves,
// as on Windows (ICU's IBM-derived table swaps the controls 1A, 1C and 7F, which would turn an
// end-of-file byte into a DEL).
struct Tables {
  std::array<char16_t, 256> single{};  // 0: not a single-byte character (or a lead byte)
  std::array<bool, 256> lead{};
  std::vector<char16_t> pair;    // [lead << 8 | trail]; 0: not a valid pair
  std::vector<uint16_t> encode;  // [code unit]: high byte 0 = one byte, else two bytes
};

char16_t DecodeOneWithIcu(UConverter* conv, const char* bytes, int32_t length) {
  UChar out[4];
  UErrorCode status = U_ZERO_ERROR;
  ucnv_reset(conv);
  int32_t n = ucnv_toUChars(conv, out, 4, bytes, length, &status);
  if (U_FAILURE(status) || n != 1 || out[0] == 0xFFFD) return 0;
  return out[0];
}

Tables BuildTables(UConverter* conv) {
  Tables t;
  t.pair.assign(1 << 16, 0);
  t.encode.assign(1 << 16, 0x3F);
  for (int b = 0; b < 256; ++b) {
    t.lead[b] = (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
    if (t.lead[b]) continue;
    char c = static_cast<char>(b);
    t.single[b] = b < 0x80 ? static_cast<char16_t>(b) : DecodeOneWithIcu(conv, &c, 1);
  }
  for (int l = 0x81; l <= 0xFC; ++l) {
    if (!t.lead[l]) continue;
    for (int tr = 0x40; tr <= 0xFC; ++tr) {
      if (tr == 0x7F) continue;
      char two[2] = {static_cast<char>(l), static_cast<char>(tr)};
      t.pair[(l << 8) | tr] = DecodeOneWithIcu(conv, two, 2);
    }
  }
  for (int u = 1; u < 0x10000; ++u) {
    if (u >= 0xD800 && u <= 0xDFFF) continue;  // surrogates are handled in AppendCp932
    UChar c = WindowsLookAlike(static_cast<char16_t>(u));
    char out[8];
    UErrorCode status = U_ZERO_ERROR;
    ucnv_reset(conv);
    int32_t n = ucnv_fromUChars(conv, out, sizeof out, &c, 1, &status);
    if (U_FAILURE(status) || n < 1 || n > 2) continue;
    // A character beyond ASCII never becomes a control byte (a 1A would end the file for readers).
    if (n == 1 && (static_cast<unsigned char>(out[0]) < 0x20 || out[0] == 0x7F)) continue;
    t.encode[u] =
        n == 1 ? static_cast<unsigned char>(out[0])
               : static_cast<uint16_t>((static_cast<unsigned char>(out[0]) << 8) | static_cast<unsigned char>(out[1]));
  }
  for (int u = 0; u < 0x80; ++u) t.encode[u] = static_cast<uint16_t>(u);
  return t;
}

const Tables& CodeTables() {
  static const Tables tables = [] {
    ConverterPtr conv = OpenConverter();
    return BuildTables(conv.get());
  }();
  return tables;
}

}  // namespace

void DecodeCp932(std::string_view bytes, std::u16string& out) {
  const size_t n = bytes.size();
  out.resize(n);  // never more code units than bytes
  char16_t* o = out.data();
  size_t i = 0;
  const auto* in = reinterpret_cast<const unsigned char*>(bytes.data());
  // Most claim and export data is ASCII.
  while (i < n && in[i] < 0x80) *o++ = in[i++];
  if (i < n) {
    const Tables& t = CodeTables();
    while (i < n) {
      unsigned char b = in[i];
      if (b < 0x80) {
        *o++ = b;
        ++i;
        continue;
      }
      char16_t c = 0;
      size_t width = 1;
      if (t.lead[b]) {
        if (i + 1 < n) c = t.pair[(b << 8) | in[i + 1]];
        width = 2;
      } else {
        c = t.single[b];
      }
      if (c == 0) {
        // Not CP932: one U+FFFD. A lead byte takes its second byte with it when that could be a
        // second byte at all; otherwise that byte is read again on its own.
        c = 0xFFFD;
        if (width == 2 && (i + 1 >= n || !IsTrailByte(in[i + 1]))) width = 1;
      }
      *o++ = c;
      i += width;
    }
  }
  out.resize(static_cast<size_t>(o - out.data()));
}

std::u16string DecodeCp932(std::string_view bytes) {
  std::u16string out;
  DecodeCp932(bytes, out);
  return out;
}

void AppendCp932(std::u16string_view text, std::string& out) {
  const size_t base = out.size();
  out.resize(base + text.size() * 2);  // at most two bytes per code unit
  char* o = out.data() + base;
  size_t i = 0;
  while (i < text.size() && text[i] < 0x80) *o++ = static_cast<char>(text[i++]);
  if (i < text.size()) {
    const Tables& t = CodeTables();
    for (; i < text.size(); ++i) {
      char16_t c = text[i];
      if (c >= 0xD800 && c <= 0xDFFF) {
        // Nothing outside the BMP is in CP932: one "?" per character, a pair included.
        if (c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) ++i;
        *o++ = '?';
        continue;
      }
      uint16_t code = t.encode[c];
      if (code > 0xFF) *o++ = static_cast<char>(code >> 8);
      *o++ = static_cast<char>(code & 0xFF);
    }
  }
  out.resize(static_cast<size_t>(o - out.data()));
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

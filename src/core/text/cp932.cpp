#include "core/text/cp932.h"

#include <array>
#include <cstdint>
#include <vector>

#include "core/text/cp932_data.h"

namespace tolvik {

namespace {

using cp932_data::IsLeadByte;
using cp932_data::IsTrailByte;

// The code points that Unicode-based sources spell differently from CP932, and the characters
// whose CP932 bytes Windows writes for them.
constexpr std::array<std::array<char16_t, 2>, 8> kWindowsLookAlikes = {{
    {0x301C, 0xFF5E},  // WAVE DASH -> 81 60
    {0x2014, 0x2015},  // EM DASH -> 81 5C
    {0x2016, 0x2225},  // DOUBLE VERTICAL LINE -> 81 61
    {0x2212, 0xFF0D},  // MINUS SIGN -> 81 7C
    {0x00A2, 0xFFE0},  // CENT SIGN -> 81 91
    {0x00A3, 0xFFE1},  // POUND SIGN -> 81 92
    {0x00AC, 0xFFE2},  // NOT SIGN -> 81 CA
    {0x00A5, 0x005C},  // YEN SIGN -> 5C
}};

// The hot paths index flat tables built once from the kept data. Bytes and code units below 0x80
// map to themselves, as on Windows.
struct Tables {
  std::array<char16_t, 256> single{};  // 0: not a single-byte character (or a lead byte)
  std::array<bool, 256> lead{};
  std::vector<char16_t> pair;    // [lead << 8 | trail]; 0: not a valid pair
  std::vector<uint16_t> encode;  // [code unit]: high byte 0 = one byte, else two bytes
};

Tables BuildTables() {
  Tables t;
  t.pair.assign(1 << 16, 0);
  t.encode.assign(1 << 16, 0x3F);
  for (unsigned b = 0; b < 0x80; ++b) {
    t.single[b] = static_cast<char16_t>(b);
    t.encode[b] = static_cast<uint16_t>(b);
  }
  // Each character encodes to the first byte sequence that decodes to it, unless the data names
  // other bytes (the preferred one of duplicate NEC and IBM codes).
  auto derive = [&t](char16_t unit, uint16_t code) {
    if (unit >= 0x80 && t.encode[unit] == 0x3F) t.encode[unit] = code;
  };
  const auto& high = cp932_data::HighBytes();
  for (unsigned b = 0x80; b < 0x100; ++b) {
    t.lead[b] = IsLeadByte(b);
    t.single[b] = high[b - 0x80];
    if (t.single[b] != 0) derive(t.single[b], static_cast<uint16_t>(b));
  }
  const auto& pairs = cp932_data::Pairs();
  for (unsigned lead = 0x81; lead <= 0xFC; ++lead) {
    if (!IsLeadByte(lead)) continue;
    for (unsigned trail = 0x40; trail <= 0xFC; ++trail) {
      if (!IsTrailByte(trail)) continue;
      char16_t unit = pairs[cp932_data::LeadIndex(lead) * cp932_data::kTrailCount + cp932_data::TrailIndex(trail)];
      t.pair[lead << 8 | trail] = unit;
      if (unit != 0) derive(unit, static_cast<uint16_t>(lead << 8 | trail));
    }
  }
  for (const auto& e : cp932_data::EncodeExceptions()) t.encode[e.unit] = e.code;
  // Where CP932 has no such character Windows writes a similar one ("À" as "A"); so do we.
  for (const auto& e : cp932_data::WindowsExtras()) t.encode[e.unit] = e.code;
  // Last, so that a look-alike has its counterpart's bytes whatever Windows' best fit says.
  for (const auto& [from, to] : kWindowsLookAlikes) t.encode[from] = t.encode[to];
  return t;
}

const Tables& CodeTables() {
  static const Tables tables = BuildTables();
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

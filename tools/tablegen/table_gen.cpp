#include "table_gen.h"

#include <unicode/uchar.h>
#include <unicode/ucnv.h>
#include <unicode/ucnv_cb.h>
#include <unicode/uversion.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

#include "core/text/cp932_data.h"
#include "windows_cp932.h"

namespace tolvik::tablegen {

namespace {

using cp932_data::kLeadCount;
using cp932_data::kTrailCount;

struct ConverterCloser {
  void operator()(UConverter* c) const { ucnv_close(c); }
};
using ConverterPtr = std::unique_ptr<UConverter, ConverterCloser>;

void ReplacementCallback(const void*, UConverterToUnicodeArgs* args, const char*, int32_t,
                         UConverterCallbackReason reason, UErrorCode* err) {
  if (reason > UCNV_IRREGULAR) return;
  static const UChar kReplacement = 0xFFFD;
  *err = U_ZERO_ERROR;
  ucnv_cbToUWriteUChars(args, &kReplacement, 1, 0, err);
}

// ICU's table without its fallbacks (its guesses, such as a simpler kanji for a variant, where
// Windows writes "?"): "?" for what it cannot encode, U+FFFD for every byte sequence it cannot
// decode.
ConverterPtr OpenConverter() {
  UErrorCode status = U_ZERO_ERROR;
  ConverterPtr conv(ucnv_open("windows-932", &status));
  if (U_FAILURE(status) || !conv) throw std::runtime_error("ICU has no windows-932 converter");
  ucnv_setFallback(conv.get(), false);
  status = U_ZERO_ERROR;
  ucnv_setSubstChars(conv.get(), "?", 1, &status);
  status = U_ZERO_ERROR;
  ucnv_setToUCallBack(conv.get(), ReplacementCallback, nullptr, nullptr, nullptr, &status);
  return conv;
}

// One character, or 0 when the bytes are not one character.
char16_t Decode(UConverter* conv, const char* bytes, int32_t length) {
  UChar out[4];
  UErrorCode status = U_ZERO_ERROR;
  ucnv_reset(conv);
  int32_t n = ucnv_toUChars(conv, out, 4, bytes, length, &status);
  if (U_FAILURE(status) || n != 1 || out[0] == 0xFFFD) return 0;
  return out[0];
}

// One byte or lead << 8 | trail; 3F ("?") when the converter gives anything else.
uint16_t Encode(UConverter* conv, char16_t unit) {
  UChar c = unit;
  char out[8];
  UErrorCode status = U_ZERO_ERROR;
  ucnv_reset(conv);
  int32_t n = ucnv_fromUChars(conv, out, sizeof out, &c, 1, &status);
  if (U_FAILURE(status) || n < 1 || n > 2) return 0x3F;
  auto b0 = static_cast<unsigned char>(out[0]);
  return n == 1 ? b0 : static_cast<uint16_t>((b0 << 8) | static_cast<unsigned char>(out[1]));
}

std::string Hex(unsigned value, int digits) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "0x%0*X", digits, value);
  return buf;
}

// `count` items, `perLine` to a line, each written by `item`.
std::string Lines(size_t count, size_t perLine, const std::function<std::string(size_t)>& item) {
  std::string out;
  for (size_t i = 0; i < count; ++i) {
    out += i % perLine == 0 ? "    " : " ";
    out += item(i);
    out += ",";
    if (i % perLine == perLine - 1 || i + 1 == count) out += "\n";
  }
  return out;
}

std::string Code(uint16_t code) {
  return Hex(code, code > 0xFF ? 4 : 2);
}

std::string Entries(const std::vector<std::pair<char16_t, uint16_t>>& entries) {
  return Lines(entries.size(), 6,
               [&](size_t i) { return "{" + Hex(entries[i].first, 4) + ", " + Code(entries[i].second) + "}"; });
}

std::string Header(const char* what) {
  return std::string("// ") + what +
         "\n// Written by tools/tablegen from ICU " U_ICU_VERSION
         " (scripts/gen_tables); do not edit by hand.\n// clang-format off\n";
}

}  // namespace

std::string Cp932DataSource() {
  ConverterPtr conv = OpenConverter();
  std::array<char16_t, 128> high{};
  std::vector<char16_t> pairs(kLeadCount * kTrailCount, 0);
  for (unsigned b = 0x80; b < 0x100; ++b) {
    if (cp932_data::IsLeadByte(b)) continue;
    char c = static_cast<char>(b);
    high[b - 0x80] = Decode(conv.get(), &c, 1);
  }
  high[kWindowsSingleByte.code - 0x80] = kWindowsSingleByte.unit;
  for (unsigned lead = 0x81; lead <= 0xFC; ++lead) {
    if (!cp932_data::IsLeadByte(lead)) continue;
    for (unsigned trail = 0x40; trail <= 0xFC; ++trail) {
      if (!cp932_data::IsTrailByte(trail)) continue;
      char two[2] = {static_cast<char>(lead), static_cast<char>(trail)};
      pairs[cp932_data::LeadIndex(lead) * kTrailCount + cp932_data::TrailIndex(trail)] = Decode(conv.get(), two, 2);
    }
  }

  // What the core derives by itself: each unit encodes to the first sequence that decodes to it.
  std::vector<uint16_t> derived(0x10000, 0x3F);
  auto derive = [&](char16_t unit, uint16_t code) {
    if (unit >= 0x80 && derived[unit] == 0x3F) derived[unit] = code;
  };
  for (unsigned b = 0x80; b < 0x100; ++b)
    if (high[b - 0x80] != 0) derive(high[b - 0x80], static_cast<uint16_t>(b));
  for (unsigned lead = 0x81; lead <= 0xFC; ++lead)
    for (unsigned trail = 0x40; trail <= 0xFC; ++trail)
      if (cp932_data::IsLeadByte(lead) && cp932_data::IsTrailByte(trail)) {
        char16_t unit = pairs[cp932_data::LeadIndex(lead) * kTrailCount + cp932_data::TrailIndex(trail)];
        if (unit != 0) derive(unit, static_cast<uint16_t>(lead << 8 | trail));
      }
  std::vector<std::pair<char16_t, uint16_t>> exceptions;
  for (unsigned u = 0x80; u < 0x10000; ++u) {
    if (u >= 0xD800 && u <= 0xDFFF) continue;
    uint16_t code =
        u == kWindowsSingleByte.unit ? kWindowsSingleByte.code : Encode(conv.get(), static_cast<char16_t>(u));
    // ICU still uses its fallbacks for private-use characters (F86F as 87 82, the bytes of U+2116);
    // Windows writes only bytes that read back as the same character.
    if (code != 0x3F && u != kWindowsSingleByte.unit) {
      char back[2] = {static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)};
      if (code > 0xFF ? Decode(conv.get(), back, 2) != u : Decode(conv.get(), back + 1, 1) != u) code = 0x3F;
    }
    if (code != derived[u]) exceptions.emplace_back(static_cast<char16_t>(u), code);
  }
  std::vector<std::pair<char16_t, uint16_t>> windows;
  for (const WindowsCode& w : kWindowsBestFit) windows.emplace_back(w.unit, w.code);
  for (const WindowsCode& w : kWindowsPrivateUse) windows.emplace_back(w.unit, w.code);
  std::sort(windows.begin(), windows.end());

  std::string out = Header("CP932 as ICU's \"windows-932\" table and Windows' converter have it; see cp932_data.h.");
  out += "#include \"core/text/cp932_data.h\"\n\nnamespace tolvik::cp932_data {\n\nnamespace {\n\n";
  out += "const std::array<char16_t, 128> kHighBytes = {{\n";
  out += Lines(high.size(), 16, [&](size_t i) { return Hex(high[i], 4); });
  out += "}};\n\n";
  out += "const std::array<char16_t, kLeadCount * kTrailCount> kPairs = {{\n";
  for (int l = 0; l < kLeadCount; ++l) {
    unsigned lead = l < 0x1F ? 0x81 + l : 0xE0 + (l - 0x1F);
    out += "    // " + Hex(lead, 2) + "\n";
    out += Lines(kTrailCount, 12, [&](size_t i) { return Hex(pairs[l * kTrailCount + i], 4); });
  }
  out += "}};\n\n";
  out += "const EncodeEntry kEncodeExceptions[] = {\n" + Entries(exceptions) + "};\n\n";
  out += "// From Windows' converter (WideCharToMultiByte(932, 0, ...)), not from ICU: its best-fit choices\n";
  out += "// and the private-use characters it writes as single bytes.\n";
  out += "const EncodeEntry kWindowsExtras[] = {\n" + Entries(windows) + "};\n\n";
  out += "}  // namespace\n\n";
  out += "const std::array<char16_t, 128>& HighBytes() { return kHighBytes; }\n";
  out += "const std::array<char16_t, kLeadCount * kTrailCount>& Pairs() { return kPairs; }\n";
  out += "std::span<const EncodeEntry> EncodeExceptions() { return kEncodeExceptions; }\n";
  out += "std::span<const EncodeEntry> WindowsExtras() { return kWindowsExtras; }\n\n";
  out += "}  // namespace tolvik::cp932_data\n";
  return out;
}

namespace {

struct Run {
  char32_t first;
  char32_t last;
  int32_t delta;
  int step;
};

// Groups the code points that `map` changes into runs of one delta, every code point (step 1) or
// every second one with the one between unchanged (step 2).
std::vector<Run> Runs(const std::function<char32_t(char32_t)>& map) {
  auto delta = [&](char32_t c) { return static_cast<int32_t>(map(c)) - static_cast<int32_t>(c); };
  std::vector<Run> runs;
  for (char32_t c = 0; c <= 0x10FFFF; ++c) {
    int32_t d = delta(c);
    if (d == 0) continue;
    Run run{c, c, d, 1};
    if (c + 1 <= 0x10FFFF && delta(c + 1) == d) {
      while (run.last + 1 <= 0x10FFFF && delta(run.last + 1) == d) ++run.last;
    } else if (c + 2 <= 0x10FFFF && delta(c + 1) == 0 && delta(c + 2) == d) {
      run.step = 2;
      while (run.last + 2 <= 0x10FFFF && delta(run.last + 1) == 0 && delta(run.last + 2) == d) run.last += 2;
    }
    runs.push_back(run);
    c = run.last;
  }
  return runs;
}

std::string RunLines(const std::vector<Run>& runs) {
  return Lines(runs.size(), 3, [&](size_t i) {
    const Run& r = runs[i];
    return "{" + Hex(r.first, 4) + ", " + Hex(r.last, 4) + ", " + std::to_string(r.delta) + ", " +
           std::to_string(r.step) + "}";
  });
}

}  // namespace

std::string CaseDataSource() {
  std::string out = Header("Unicode's simple case mappings as ICU has them (u_toupper, u_tolower); see case_data.h.");
  out += "#include \"core/text/case_data.h\"\n\nnamespace tolvik::case_data {\n\nnamespace {\n\n";
  out += "const CaseRun kUpper[] = {\n" + RunLines(Runs([](char32_t c) { return u_toupper(c); })) + "};\n\n";
  out += "const CaseRun kLower[] = {\n" + RunLines(Runs([](char32_t c) { return u_tolower(c); })) + "};\n\n";
  out += "}  // namespace\n\n";
  out += "std::span<const CaseRun> UpperRuns() { return kUpper; }\n";
  out += "std::span<const CaseRun> LowerRuns() { return kLower; }\n\n";
  out += "}  // namespace tolvik::case_data\n";
  return out;
}

}  // namespace tolvik::tablegen

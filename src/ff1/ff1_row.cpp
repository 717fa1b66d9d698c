#include "ff1/ff1_row.h"

#include <cerrno>
#include <cstdio>

#include "core/files/error.h"
#include "core/files/text_file.h"
#include "core/records/split.h"
#include "core/text/text.h"
#include "ff1/ff1_bytes.h"

namespace tolvik::ff1 {

namespace {

constexpr std::u16string_view kFacilityCodeTitle = u"施設コード";
constexpr std::string_view kFacilityCodeCp932 = "\x8E\x7B\x90\xDD\x83\x52\x81\x5B\x83\x68";
constexpr std::string_view kFacilityCodeUtf8 = "\xE6\x96\xBD\xE8\xA8\xAD\xE3\x82\xB3\xE3\x83\xBC\xE3\x83\x89";

std::string_view FirstField(std::string_view line) {
  return line.substr(0, line.find('\t'));
}

}  // namespace

std::vector<std::u16string> SplitTSV(std::u16string_view text) {
  std::vector<std::u16string_view> views;
  SplitAt(text, u'\t', views);
  return {views.begin(), views.end()};
}

int32_t ParseYearMonth(std::u16string_view text) {
  return ParseInt32(Trim(text)).value_or(0);
}

bool IsHeaderLine(std::u16string_view line) {
  if (line.empty()) return false;
  // The title has no letters, so the search is the same with or without regard to case.
  if (line.find(kFacilityCodeTitle) != std::u16string_view::npos) return true;
  return !ParseInt32(Trim(line.substr(0, line.find(u'\t')))).has_value();
}

bool IsHeaderLineBytes(std::string_view line, TextEncoding encoding) {
  if (line.empty()) return false;
  // The title's bytes must be there for its text to be; only then is the line decoded, since in
  // CP932 the bytes may also match across two characters.
  std::string_view title = encoding == TextEncoding::Utf8 ? kFacilityCodeUtf8 : kFacilityCodeCp932;
  if (line.find(title) != std::string_view::npos) return IsHeaderLine(DecodeText(line, encoding));
  return !ParseWholeNumber(FirstField(line)).has_value();
}

TextEncoding DetectEncodingFromFile(const std::filesystem::path& file, bool assumeShiftJIS) {
  char head[4];
  size_t got = InputFile(file).Read(head, sizeof head);
  std::string_view start(head, got);
  return TakeUtf8Mark(start, assumeShiftJIS ? TextEncoding::Cp932 : TextEncoding::Utf8);
}

namespace detail {

std::optional<TFF1Row2> DataRow(std::string_view line) {
  // Fields 1 and 2 are read; a data line needs at least 10 fields (9 tabs).
  size_t tabs[9];
  size_t count = 0;
  for (size_t at = line.find('\t'); at != std::string_view::npos && count < 9; at = line.find('\t', at + 1))
    tabs[count++] = at;
  if (count < 9) return std::nullopt;
  std::string_view dataId = TrimBytes(line.substr(tabs[0] + 1, tabs[1] - tabs[0] - 1));
  int32_t yearMonth = ParseWholeNumber(line.substr(tabs[1] + 1, tabs[2] - tabs[1] - 1)).value_or(0);
  if (dataId.empty() || yearMonth == 0) return std::nullopt;
  return TFF1Row2{dataId, yearMonth, line};
}

}  // namespace detail

FF1FileLines ReadFF1Lines(std::string_view fileBytes, TextEncoding encoding) {
  FF1FileLines out;
  ForEachFF1Line(
      fileBytes, encoding,
      [&out](std::string_view line) {
        if (!out.header) out.header = line;
      },
      [&out](const TFF1Row2& row) { out.rows.push_back(row); });
  return out;
}

}  // namespace tolvik::ff1

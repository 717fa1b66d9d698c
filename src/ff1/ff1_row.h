#pragma once
// FF1 lines: tab-separated, field 0 the facility code, 1 the data identification number, 2 the
// year-month (YYYYMM), 3 the code, 4 the sequence number, 5 to 13 the payloads, 14 the label.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/files/text_file.h"
#include "core/text/text.h"

namespace tolvik::ff1 {

// One accepted data line. The views point into the bytes of the file it was read from.
struct TFF1Row2 {
  std::string_view dataId;  // field 1, trimmed; never empty
  int32_t yearMonth = 0;    // field 2 as a whole number; never 0
  std::string_view line;    // the whole line as read, untrimmed, without its line break
};

// The fields of `text` cut at every tab: n tabs give n + 1 fields; the empty text gives none.
std::vector<std::u16string> SplitTSV(std::u16string_view text);

// `text` trimmed as a whole number, or 0 when it does not read.
int32_t ParseYearMonth(std::u16string_view text);

// A header line contains "施設コード", or its first field, trimmed, does not read as a whole number.
// The empty line is none.
bool IsHeaderLine(std::u16string_view line);
// The same test on the bytes of a line in `encoding`.
bool IsHeaderLineBytes(std::string_view line, TextEncoding encoding);

// UTF-8 when the file begins with EF BB BF; otherwise CP932 when `assumeShiftJIS`, else UTF-8.
// Throws Error when the file cannot be opened or read.
TextEncoding DetectEncodingFromFile(const std::filesystem::path& file, bool assumeShiftJIS);

// What one FF1 file gives the merge.
struct FF1FileLines {
  std::optional<std::string_view> header;  // the first header line of the file
  std::vector<TFF1Row2> rows;              // the accepted data lines in reading order
};

// Reads the bytes of a whole FF1 file in `encoding` (a leading byte-order mark of that encoding is
// dropped): blank lines are skipped, header lines set `header` once, data lines with fewer than 10
// fields, an empty number or a year-month of 0 (or none) are skipped.
FF1FileLines ReadFF1Lines(std::string_view fileBytes, TextEncoding encoding);
// The same, calling header(line) for every header line and row(TFF1Row2) for every accepted data
// line in reading order.
template <class Header, class Row>
void ForEachFF1Line(std::string_view fileBytes, TextEncoding encoding, Header&& header, Row&& row);

namespace detail {
// The row of a line that is neither blank nor a header, if it is accepted.
std::optional<TFF1Row2> DataRow(std::string_view line);
}  // namespace detail

template <class Header, class Row>
void ForEachFF1Line(std::string_view fileBytes, TextEncoding encoding, Header&& header, Row&& row) {
  if (encoding == TextEncoding::Utf8) TakeUtf8Mark(fileBytes, encoding);
  ForEachLineAnyBreak(fileBytes, [&](std::string_view line) {
    if (TrimBytes(line).empty()) return;
    if (IsHeaderLineBytes(line, encoding)) {
      header(line);
      return;
    }
    if (auto accepted = detail::DataRow(line)) row(*accepted);
  });
}

}  // namespace tolvik::ff1

#include "ff1/merge_latest.h"

#include <algorithm>
#include <cerrno>
#include <numeric>
#include <optional>
#include <string>
#include <type_traits>

#include "core/files/cp932_line_writer.h"
#include "core/files/error.h"
#include "core/files/text_file.h"
#include "core/records/compact_key_index.h"
#include "core/text/encoding.h"
#include "core/text/utf.h"
#include "ff1/ff1_bytes.h"
#include "ff1/ff1_row.h"
#include "ff1/folder.h"

namespace tolvik::ff1 {

namespace {

namespace fs = std::filesystem;

// A file's name in UTF-8 by the program's own conversion: on Windows the narrow form of a name is in the
// ANSI code page, which throws on a Japanese name.
std::string NameUtf8(const fs::path& file) {
  return ToUtf8(FromPath(file.filename()));
}

// "G_FF1*" + `extension`, letter case ignored.
bool MatchesPattern(std::string_view name, std::string_view extension) {
  constexpr std::string_view kPrefix = "g_ff1";
  return name.size() >= kPrefix.size() + extension.size() &&
         EqualsAsciiNoCase(name.substr(0, kPrefix.size()), kPrefix) &&
         EqualsAsciiNoCase(name.substr(name.size() - extension.size()), extension);
}

struct MergedRow {
  std::string_view line;
  uint32_t dataId;  // the number's key number in MergeInput::ids
  int32_t yearMonth;
  uint32_t file;
};

// Every file's bytes stay in memory for the run: the kept lines are written from them unchanged.
struct MergeInput {
  std::vector<std::string> contents;
  std::vector<TextEncoding> encodings;
  std::optional<std::pair<std::string_view, TextEncoding>> header;  // the first file's header that has one
  CompactKeyIndex ids;                                              // the numbers met, by their text (UTF-8)
  std::vector<int32_t> maxYearMonth;                                // by the number's key number
  std::vector<MergedRow> rows;
};

MergeInput ReadMergeInput(const std::vector<fs::path>& files, bool inputIsShiftJIS) {
  MergeInput input;
  input.contents.resize(files.size());
  input.encodings.resize(files.size());
  std::string scratch;
  for (size_t f = 0; f < files.size(); ++f) {
    const TextEncoding encoding = input.encodings[f] = DetectEncodingFromFile(files[f], inputIsShiftJIS);
    input.contents[f] = ReadFileBytes(files[f]);
    ForEachFF1Line(
        input.contents[f], encoding,
        [&](std::string_view line) {
          if (!input.header) input.header.emplace(line, encoding);
        },
        [&](const TFF1Row2& row) {
          const CompactKeyIndex::Entry id = input.ids.Insert(TextKey(row.dataId, encoding, scratch));
          if (id.added)
            input.maxYearMonth.push_back(row.yearMonth);
          else
            input.maxYearMonth[id.index] = std::max(input.maxYearMonth[id.index], row.yearMonth);
          input.rows.push_back({row.line, id.index, row.yearMonth, static_cast<uint32_t>(f)});
        });
  }
  return input;
}

// The numbers' places in the merge order: by the number with ASCII letters as capitals and other
// characters by their UTF-16 code units, then by month, latest first (numbers equal but for letter
// case are kept apart and each has its own latest month). Numbers equal in both share a place.
std::vector<uint32_t> PlaceDataIds(const CompactKeyIndex& ids, const std::vector<int32_t>& month) {
  const auto count = static_cast<uint32_t>(ids.size());
  std::vector<uint32_t> order(count);
  std::iota(order.begin(), order.end(), 0u);
  bool ascii = true;
  for (uint32_t i = 0; i < count && ascii; ++i) ascii = IsAscii(ids.Key(i));
  std::vector<std::u16string> texts;  // only where a number is not ASCII, whose UTF-8 order differs
  if (!ascii) {
    texts.reserve(count);
    for (uint32_t i = 0; i < count; ++i) texts.push_back(FromUtf8(ids.Key(i)));
  }
  const auto compare = [&](uint32_t a, uint32_t b) {
    const int byNumber = ascii ? CompareDataIdNoCase(ids.Key(a), ids.Key(b)) : CompareDataIdNoCase(texts[a], texts[b]);
    if (byNumber != 0) return byNumber;
    return month[a] == month[b] ? 0 : (month[a] > month[b] ? -1 : 1);
  };
  std::sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) { return compare(a, b) < 0; });
  std::vector<uint32_t> place(count);
  uint32_t p = 0;
  for (uint32_t i = 0; i < count; ++i) {
    if (i > 0 && compare(order[i - 1], order[i]) != 0) ++p;
    place[order[i]] = p;
  }
  return place;
}

// The merge's facts in the run's account.
constexpr char16_t kFilesFact[] = u"まとめたFF1ファイル";
constexpr char16_t kLatestFact[] = u"最新年月の行";
constexpr char16_t kOlderRule[] = u"古い年月";

// Keeps each number's rows of its latest year-month in the merge order; rows of one place keep their
// reading order (file by file, line by line). A kept row's month is its number's latest, so its place
// is its number's: a counting order, stable.
void KeepLatestInOrder(MergeInput& input) {
  std::erase_if(input.rows, [&](const MergedRow& r) { return r.yearMonth != input.maxYearMonth[r.dataId]; });
  const std::vector<uint32_t> place = PlaceDataIds(input.ids, input.maxYearMonth);
  std::vector<size_t> start(input.ids.size() + 1, 0);
  for (const MergedRow& row : input.rows) ++start[place[row.dataId] + 1];
  for (size_t k = 1; k < start.size(); ++k) start[k] += start[k - 1];
  std::vector<MergedRow> sorted(input.rows.size());
  for (const MergedRow& row : input.rows) sorted[start[place[row.dataId]]++] = row;
  input.rows = std::move(sorted);
}

// The header, then the kept rows, each line in `outEncoding`.
void WriteMerged(const MergeInput& input, TextEncoding outEncoding, Cp932LineWriter& out) {
  if (outEncoding == TextEncoding::Utf8) out.StartWith(kUtf8Bom);
  std::string scratch;
  auto writeLine = [&](std::string_view line, TextEncoding from) {
    if (from == outEncoding) {
      out.RawLine(line);
    } else {
      scratch.clear();
      AppendConverted(line, from, outEncoding, scratch);
      out.RawLine(scratch);
    }
  };
  if (input.header) writeLine(input.header->first, input.header->second);
  for (const MergedRow& row : input.rows) writeLine(row.line, input.encodings[row.file]);
}

}  // namespace

namespace {
template <class Ch>
int CompareNoCase(std::basic_string_view<Ch> a, std::basic_string_view<Ch> b) {
  size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    const auto x = static_cast<std::make_unsigned_t<Ch>>(AsciiUpper(a[i]));
    const auto y = static_cast<std::make_unsigned_t<Ch>>(AsciiUpper(b[i]));
    if (x != y) return x < y ? -1 : 1;
  }
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}
}  // namespace

int CompareDataIdNoCase(std::u16string_view a, std::u16string_view b) {
  return CompareNoCase(a, b);
}

int CompareDataIdNoCase(std::string_view a, std::string_view b) {
  return CompareNoCase(a, b);
}

std::vector<fs::path> ListFF1Files(const fs::path& dir, const fs::path& exclude) {
  std::vector<fs::path> txt;
  std::vector<fs::path> tsv;
  std::error_code ec;
  fs::directory_iterator it(dir, ec);
  if (ec) ThrowIoError(u"フォルダを読み込めません", dir, ec.value());
  bool checkExclude = fs::exists(exclude, ec);
  for (; it != fs::directory_iterator(); it.increment(ec)) {
    if (ec) ThrowIoError(u"フォルダを読み込めません", dir, ec.value());
    std::error_code typeEc;
    if (!it->is_regular_file(typeEc)) continue;
    const std::string name = NameUtf8(it->path());
    bool isTxt = MatchesPattern(name, ".txt");
    if (!isTxt && !MatchesPattern(name, ".tsv")) continue;
    if (checkExclude && fs::equivalent(it->path(), exclude, typeEc)) continue;
    (isTxt ? txt : tsv).push_back(it->path());
  }
  if (ec) ThrowIoError(u"フォルダを読み込めません", dir, ec.value());
  std::vector<fs::path>& files = txt.empty() ? tsv : txt;
  std::sort(files.begin(), files.end(), [](const fs::path& a, const fs::path& b) { return NameUtf8(a) < NameUtf8(b); });
  return std::move(files);
}

RunAccount MergeFF1Latest(std::u16string_view inputDir, Cp932LineWriter& output, bool inputIsShiftJIS,
                          bool outputFollowInput) {
  const fs::path dir = ToPath(inputDir);
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) throw Error(u"入力フォルダが見つかりません：" + std::u16string(inputDir));
  const std::vector<fs::path> files = ListFF1Files(dir, output.target());
  if (files.empty()) throw Error(u"G_FF1*.txt / G_FF1*.tsv が見つかりません：" + std::u16string(inputDir));
  fs::remove(output.target(), ec);

  MergeInput input = ReadMergeInput(files, inputIsShiftJIS);
  const TextEncoding outEncoding =
      outputFollowInput ? input.encodings[0] : (inputIsShiftJIS ? TextEncoding::Cp932 : TextEncoding::Utf8);
  const size_t rowsRead = input.rows.size();
  KeepLatestInOrder(input);
  CreateFolderIfMissing(output.target().parent_path());
  WriteMerged(input, outEncoding, output);
  return {CountFact(kFilesFact, files.size()), CountFact(kLatestFact, input.rows.size()),
          LeftOutFact(kOlderRule, rowsRead - input.rows.size())};
}

}  // namespace tolvik::ff1

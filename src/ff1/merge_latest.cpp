#include "ff1/merge_latest.h"

#include <algorithm>
#include <cerrno>
#include <numeric>
#include <optional>
#include <string>

#include "core/files/cp932_line_writer.h"
#include "core/files/error.h"
#include "core/files/text_file.h"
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

struct DataIdInfo {
  std::string key;  // the number's text in UTF-8
  int32_t maxYearMonth;
  uint32_t rank = 0;  // position in the merge order; numbers equal but for letter case share it
};

struct MergedRow {
  std::string_view line;
  uint32_t dataId;  // index into the numbers met
  int32_t yearMonth;
  uint32_t file;
};

// Every file's bytes stay in memory for the run: the kept lines are written from them unchanged.
struct MergeInput {
  std::vector<std::string> contents;
  std::vector<TextEncoding> encodings;
  std::optional<std::pair<std::string_view, TextEncoding>> header;  // the first file's header that has one
  std::vector<DataIdInfo> ids;
  std::vector<MergedRow> rows;
};

MergeInput ReadMergeInput(const std::vector<fs::path>& files, bool inputIsShiftJIS) {
  MergeInput input;
  input.contents.resize(files.size());
  input.encodings.resize(files.size());
  ByteKeyMap<uint32_t> idIndex;
  std::string scratch;
  for (size_t f = 0; f < files.size(); ++f) {
    input.encodings[f] = DetectEncodingFromFile(files[f], inputIsShiftJIS);
    input.contents[f] = ReadFileBytes(files[f]);
    FF1FileLines read = ReadFF1Lines(input.contents[f], input.encodings[f]);
    if (!input.header && read.header) input.header.emplace(*read.header, input.encodings[f]);
    input.rows.reserve(input.rows.size() + read.rows.size());
    for (const TFF1Row2& row : read.rows) {
      std::string_view key = TextKey(row.DataId, input.encodings[f], scratch);
      auto found = idIndex.find(key);
      uint32_t id;
      if (found == idIndex.end()) {
        id = static_cast<uint32_t>(input.ids.size());
        input.ids.push_back({std::string(key), row.YearMonth});
        idIndex.emplace(std::string(key), id);
      } else {
        id = found->second;
        input.ids[id].maxYearMonth = std::max(input.ids[id].maxYearMonth, row.YearMonth);
      }
      input.rows.push_back({row.Line, id, row.YearMonth, static_cast<uint32_t>(f)});
    }
  }
  return input;
}

// Ranks the numbers once, so that the rows sort on integers.
void RankDataIds(std::vector<DataIdInfo>& ids) {
  std::vector<std::u16string> texts;
  texts.reserve(ids.size());
  for (const auto& id : ids) texts.push_back(FromUtf8(id.key));
  std::vector<uint32_t> order(ids.size());
  std::iota(order.begin(), order.end(), 0u);
  std::sort(order.begin(), order.end(),
            [&](uint32_t a, uint32_t b) { return CompareDataIdNoCase(texts[a], texts[b]) < 0; });
  uint32_t rank = 0;
  for (size_t i = 0; i < order.size(); ++i) {
    if (i > 0 && CompareDataIdNoCase(texts[order[i - 1]], texts[order[i]]) != 0) ++rank;
    ids[order[i]].rank = rank;
  }
}

// Keeps each number's rows of its latest year-month, in number order (file order within a number).
void KeepLatestInOrder(MergeInput& input) {
  const auto& ids = input.ids;
  std::erase_if(input.rows, [&](const MergedRow& r) { return r.yearMonth != ids[r.dataId].maxYearMonth; });
  std::stable_sort(input.rows.begin(), input.rows.end(), [&](const MergedRow& a, const MergedRow& b) {
    uint32_t ra = ids[a.dataId].rank;
    uint32_t rb = ids[b.dataId].rank;
    if (ra != rb) return ra < rb;
    return a.yearMonth > b.yearMonth;
  });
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

int CompareDataIdNoCase(std::u16string_view a, std::u16string_view b) {
  size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    char16_t x = AsciiUpper(a[i]);
    char16_t y = AsciiUpper(b[i]);
    if (x != y) return x < y ? -1 : 1;
  }
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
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

void MergeFF1Latest(std::u16string_view InDir, Cp932LineWriter& OutFile, bool InputIsShiftJIS, bool OutputFollowInput) {
  const fs::path dir = ToPath(InDir);
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) throw Error(u"入力フォルダが見つかりません：" + std::u16string(InDir));
  const std::vector<fs::path> files = ListFF1Files(dir, OutFile.target());
  if (files.empty()) throw Error(u"G_FF1*.txt / G_FF1*.tsv が見つかりません：" + std::u16string(InDir));
  fs::remove(OutFile.target(), ec);

  MergeInput input = ReadMergeInput(files, InputIsShiftJIS);
  const TextEncoding outEncoding =
      OutputFollowInput ? input.encodings[0] : (InputIsShiftJIS ? TextEncoding::Cp932 : TextEncoding::Utf8);
  RankDataIds(input.ids);
  KeepLatestInOrder(input);
  CreateFolderIfMissing(OutFile.target().parent_path());
  WriteMerged(input, outEncoding, OutFile);
}

}  // namespace tolvik::ff1

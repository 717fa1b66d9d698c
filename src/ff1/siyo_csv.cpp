#include "ff1/siyo_csv.h"

#include <algorithm>

#include "core/files/error.h"
#include "core/files/text_file.h"
#include "core/text/cp932.h"
#include "core/text/text.h"
#include "core/text/utf.h"

namespace tolvik::ff1 {

void CodePayloadMap::Set(std::string_view codeKey, int payload, int column) {
  auto it = map_.find(codeKey);
  if (it == map_.end()) {
    Columns none;
    none.fill(-1);
    it = map_.emplace(std::string(codeKey), none).first;
  }
  int8_t& slot = it->second[static_cast<size_t>(payload - 1)];
  // Counts filled slots, not codes: one code with payloads 1 and 2 adds two, while a repeated pair
  // replaces its column uncounted.
  if (slot < 0) ++entries_;
  slot = static_cast<int8_t>(column);
}

const CodePayloadMap::Columns* CodePayloadMap::Find(std::string_view codeKey) const {
  auto it = map_.find(codeKey);
  return it == map_.end() ? nullptr : &it->second;
}

int CodePayloadMap::Find(std::u16string_view code, int payload) const {
  if (payload < 1 || payload > kPayloadCount) return -1;
  const Columns* columns = Find(std::string_view(ToUtf8(code)));
  return columns ? (*columns)[static_cast<size_t>(payload - 1)] : -1;
}

int32_t ExtractIndexFromBracket(std::u16string_view text) {
  size_t open = text.find(u'[');
  size_t close = text.find(u']');
  // "[ 12 ]" gives 12, but "][3]" gives -1, as only the first bracket of each kind is looked at.
  if (open == std::u16string_view::npos || close == std::u16string_view::npos || close < open) return -1;
  return ParseInt32(Trim(text.substr(open + 1, close - open - 1))).value_or(-1);
}

void ParseSpecCSV(std::string_view bytes, ColumnHeaders& headers, CodePayloadMap& payloadColumns) {
  // Reset before anything can throw, so no earlier layout survives a failure; a column without a
  // line keeps "[5]", say.
  for (int i = 0; i < kColumnCount; ++i) headers[static_cast<size_t>(i)] = "[" + std::to_string(i) + "]";
  payloadColumns = CodePayloadMap();
  const std::vector<std::string_view> lines = SplitLinesAnyBreak(bytes);
  if (lines.empty()) throw Error(u"仕様CSVが空です。");

  // Quotes and commas are below 0x40, so the fields can be cut in the CP932 bytes.
  int headerColumn = -1;
  int codeColumn = -1;
  int payloadColumn = -1;
  const std::vector<std::string> titles = ParseCSV(lines[0]);
  for (size_t i = 0; i < titles.size(); ++i) {
    std::u16string title = Trim(DecodeCp932(titles[i]));
    if (EqualsAsciiNoCase(title, u"ヘッダー名称")) headerColumn = static_cast<int>(i);
    if (EqualsAsciiNoCase(title, u"コード")) codeColumn = static_cast<int>(i);
    if (EqualsAsciiNoCase(title, u"ペイロード番号")) payloadColumn = static_cast<int>(i);
  }
  if (headerColumn < 0 || codeColumn < 0 || payloadColumn < 0)
    throw Error(u"仕様CSVの1行目に「ヘッダー名/コード/ペイロード番号」が見つかりません。");

  // With the code at 3 and the payload at 5, six fields are needed; a shorter line still sets its
  // header.
  const size_t needed = static_cast<size_t>(std::max(codeColumn, payloadColumn)) + 1;
  std::string keyScratch;
  for (size_t n = 1; n < lines.size(); ++n) {
    if (TrimBytes(lines[n]).empty()) continue;
    const std::vector<std::string> fields = ParseCSV(lines[n]);
    std::string_view title = TrimBytes(fields[0]);
    // Brackets can be the second byte of a CP932 character: the index is read from the text.
    int32_t index = ExtractIndexFromBracket(DecodeCp932(title));
    if (index < 0 || index >= kColumnCount) continue;
    // Lines may share an index: the last title stays, while the map entries of them all remain.
    headers[static_cast<size_t>(index)] = std::string(title);
    if (fields.size() < needed) continue;
    std::string_view code = TrimBytes(fields[static_cast<size_t>(codeColumn)]);
    // A payload that is not a number becomes 0, which the range check below drops.
    int32_t payload = ParseWholeNumber(fields[static_cast<size_t>(payloadColumn)]).value_or(0);
    if (code.empty() || payload < 1 || payload > kPayloadCount) continue;
    payloadColumns.Set(TextKey(code, TextEncoding::Cp932, keyScratch), payload, index);
  }
}

void LoadSpecCSV(const std::filesystem::path& layoutFile, ColumnHeaders& headers, CodePayloadMap& payloadColumns) {
  std::string bytes = ReadFileBytes(layoutFile);
  ParseSpecCSV(bytes, headers, payloadColumns);
}

}  // namespace tolvik::ff1

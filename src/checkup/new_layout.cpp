#include "checkup/new_layout.h"

#include <vector>

#include "checkup/field_checks.h"
#include "core/files/cp932_line_writer.h"
#include "core/files/input_path.h"
#include "core/files/text_file.h"
#include "core/records/carte.h"
#include "core/records/receipt_list.h"
#include "core/records/split.h"
#include "core/text/cp932.h"
#include "core/text/text.h"

namespace tolvik::checkup {

const std::array<std::u16string_view, 95> NEW_CODE = {
    u"PT_0001", u"PT_0002", u"PT_0003", u"IO_0001", u"IO_0002", u"IO_0003", u"IO_0011", u"IO_0012", u"IO_0013",
    u"IO_0014", u"IO_0015", u"IO_0016", u"IO_0017", u"IO_0018", u"IO_0024", u"IO_0025", u"IO_0031", u"IO_0032",
    u"IO_0042", u"IO_0046", u"IO_0051", u"IO_0052", u"IO_0053", u"IO_0054", u"IO_0055", u"IO_0056", u"IO_0057",
    u"IO_0058", u"IO_0059", u"IO_0060", u"IO_0062", u"IO_0064", u"IO_0065", u"IO_0066", u"IO_0078", u"IO_0079",
    u"IO_0080", u"EX_0001", u"EX_0002", u"EX_0003", u"EX_0004", u"EX_0005", u"EX_0006", u"EX_0007", u"EX_0008",
    u"EX_0009", u"EX_0010", u"EX_0016", u"EX_0017", u"EX_0018", u"EX_0019", u"EX_0020", u"EX_0021", u"EX_0022",
    u"EX_0023", u"EX_0024", u"EX_0025", u"EX_0026", u"EX_0027", u"EX_0028", u"EX_0029", u"EX_0030", u"EX_0031",
    u"EX_0032", u"EX_0033", u"EX_0034", u"EX_0035", u"EX_0036", u"EX_0037", u"EX_0038", u"EX_0039", u"EX_0040",
    u"EX_0041", u"EX_0042", u"EX_0043", u"EX_0044", u"EX_0045", u"EX_0046", u"EX_0047", u"EX_0048", u"EX_0049",
    u"EX_0050", u"IO_0092", u"EX_0051", u"IO_0093", u"IO_0097", u"IO_0010", u"IO_0009", u"IO_0098", u"IO_0099",
    u"IO_0100", u"IO_0101", u"IO_0102", u"IO_0103", u"IO_0104",
};

const std::array<int, kNewLayoutColumns> NEW_MAP = {
    0,  1,  3,  5,  -1, -1, -1, -1, -1, -1,  // 0-9
    -1, 87, 86, -1, -1, -1, -1, -1, -1, -1,  // 10-19
    6,  7,  11, 9,  8,  10, 12, 13, -1, -1,  // 20-29
    -1, -1, 14, 15, -1, 16, 17, -1, -1, 89,  // 30-39
    -1, -1, 90, -1, 18, -1, -1, -1, 19, -1,  // 40-49
    -1, -1, 20, 21, -1, 22, 26, 24, 23, 25,  // 50-59
    27, 28, 29, -1, 30, -1, 31, 32, 33, -1,  // 60-69
    -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,  // 70-79
    34, 35, 36, 84, -1, -1, -1, -1, -1, 85,  // 80-89
    86, 87, 88, 89, 90, 91, -1, 92, 93, 94,  // 90-99
};

namespace {

constexpr int kDateColumn = 2;

}  // namespace

RecMap LoadRecMap(const std::filesystem::path& receiptList) {
  RecMap map;
  if (!InputExists(receiptList, InputKind::FileOrFolder)) return map;
  const std::string bytes = ReadFileBytes(receiptList);
  for (const auto& entry : ReadReceiptList(bytes, ReceiptListKey::CanonicalCarte))
    map[DecodeCp932(entry.key)] = DecodeCp932(entry.carte);
  return map;
}

std::unordered_map<std::u16string, int> ColOf(std::u16string_view headerLine) {
  std::unordered_map<std::u16string, int> index;
  std::vector<std::u16string_view> names;
  SplitAt(headerLine, u'\t', names);
  for (size_t position = 0; position < names.size(); ++position)
    index[AsciiUpper(TrimView(names[position]))] = static_cast<int>(position);
  return index;
}

std::u16string ConvCarte(std::u16string_view pstDataId, const RecMap* map) {
  std::u16string id = GetCarte(Trim(pstDataId));
  if (map) {
    auto hit = map->find(id);
    if (hit != map->end()) return GetCarte(hit->second);
  }
  return id;
}

void ConvertNewFmt(const std::filesystem::path& InFileName, const std::filesystem::path& OutFileName,
                   const std::filesystem::path& receiptList) {
  const RecMap recMap = LoadRecMap(receiptList);
  TextLineReader in(InFileName, TextEncoding::Cp932);  // opened first: a missing input creates no output
  Cp932LineWriter out(OutFileName);
  std::string_view line;
  if (in.NextBytes(line)) {
    // Where each output column's item sits in this file: by the header's codes, else the default.
    const auto colOf = ColOf(DecodeCp932(line));
    std::array<int, kNewLayoutColumns> source{};
    for (size_t k = 0; k < source.size(); ++k) {
      int s = NEW_MAP[k];
      if (s >= 0) {
        auto hit = colOf.find(std::u16string(NEW_CODE[static_cast<size_t>(s)]));
        if (hit != colOf.end()) s = hit->second;
      }
      source[k] = s;
    }
    out.Line(NEW_HEADER);

    std::vector<std::string_view> fields;
    std::string row;
    std::u16string text;
    while (in.NextBytes(line)) {
      if (TrimBytes(line).empty()) continue;
      SplitTabs(line, fields);
      row.clear();
      for (size_t k = 0; k < source.size(); ++k) {
        if (k > 0) row.push_back(',');
        const int s = source[k];
        if (s < 0 || static_cast<size_t>(s) >= fields.size()) continue;
        const std::string_view raw = fields[static_cast<size_t>(s)];
        DecodeCp932(raw, text);
        if (k == 0) {
          // A carte number that only lost its blanks keeps its bytes.
          const std::string_view trimmed = TrimBytes(raw);
          std::u16string carte = ConvCarte(text, &recMap);
          if (carte == DecodeCp932(trimmed))
            row.append(trimmed);
          else
            AppendCp932(carte, row);
        } else if (k == kDateColumn) {
          std::u16string date = Trim(text);
          if (date.size() == 6) date += u"01";  // yyyymm means the first of the month
          if (CheckNew(date, kDateColumn) == Verdict::Keep) AppendCp932(date, row);
        } else if (CheckNew(text, static_cast<int>(k)) == Verdict::Keep) {
          row.append(raw);
        }
      }
      out.RawLine(row);
    }
  }
  out.Commit();
}

}  // namespace tolvik::checkup

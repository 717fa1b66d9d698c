#pragma once
// The linkage CSV for the medical record, built from the merged FF1 file and the output layout CSV
// (仕様CSV): one row per data identification number, 89 columns.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/files/text_file.h"
#include "core/records/receipt_list.h"
#include "core/run/path_box.h"
#include "core/run/run_account.h"
#include "ff1/ff1_bytes.h"
#include "ff1/siyo_csv.h"

namespace tolvik::ff1 {

// One output row. Values are bytes in the merged file's encoding.
struct TOutputRow {
  std::string_view dataId;  // the number as first met
  int32_t yearMonth = 0;    // the year-month of the first line met for the number (not written)
  // The filled columns with their values, each column at most once; every other column is empty.
  // (Most of the 89 columns of a row stay empty, so only the filled ones are held.)
  std::vector<std::pair<int, std::string_view>> cols;

  void Set(int column, std::string_view value);
  std::string_view Col(int column) const;
};

// The rows by number (compared by text, letter case significant).
class RowMap {
 public:
  // `dateCell`: column 2 of every new row, in `encoding`.
  RowMap(TextEncoding encoding, std::string dateCell);
  // The rows' cells are views into the map (its date cell) and into the lines read: it stays put.
  RowMap(const RowMap&) = delete;
  RowMap& operator=(const RowMap&) = delete;
  // The row of `dataId` (bytes in the encoding), made with column 0 = the number and column 2 =
  // the date when there is none yet. The reference holds until the next call.
  TOutputRow& EnsureRow(std::string_view dataId, int32_t yearMonth);
  // The rows in ascending order of their numbers' UTF-16 code units.
  std::vector<const TOutputRow*> Sorted() const;
  size_t size() const { return rows_.size(); }

 private:
  TextEncoding encoding_;
  std::string dateCell_;
  ByteKeyMap<size_t> index_;
  std::vector<TOutputRow> rows_;
  std::vector<std::string> keys_;
  std::string_view last_;  // the bytes of the number asked for last (lines of one number stand together)
  size_t lastRow_ = 0;
  std::string scratch_;
};

// An earlier linkage CSV taken in after the generated rows (CP932, quotes have no meaning).
struct AppendedLinkage {
  std::u16string date;                  // field 2, trimmed, of its first data line with 3 fields
  std::vector<std::string_view> lines;  // every line from the second on that is not blank, as read
};
AppendedLinkage ReadAppendedLinkage(std::string_view bytes);

// "recelist.csv": field 4 (trimmed, by its text) to field 0 (trimmed, bytes) of every line of at
// least 5 fields; the last line wins.
using RecelistMap = ReceiptListMap;
RecelistMap ReadRecelist(std::string_view bytes);

inline constexpr char16_t kAppendMissing[] = u"追記ファイルがありません：";  // followed by the path

// The linkage CSV written, and the build's part of the run's account: the rows generated (one a
// patient), the lines appended when there was a file to append, and the first fields the receipt list
// replaced when there was one.
struct LinkageCsv {
  std::filesystem::path file;
  RunAccount account;
};

// Builds the linkage CSV into `outputDir` under `targetYearMonth`, trimmed, + "_ff1all.csv". `appendFile` names the
// earlier linkage file (blank: none; one that is not there fails with kAppendMissing and the path). The merged file is
// read as UTF-8 when it begins with the UTF-8 byte-order mark, else as CP932; "recelist.csv" is read from its folder
// when it is there. Throws Error with the message to show; nothing is written then.
LinkageCsv BuildEHRCSV_FromFF1_andSpecCSV(const std::filesystem::path& mergedFile,
                                          const std::filesystem::path& layoutFile,
                                          const std::filesystem::path& outputDir, const PathBox& appendFile,
                                          std::u16string_view targetYearMonth);

}  // namespace tolvik::ff1

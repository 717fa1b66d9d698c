#include "ff1/ff1_run.h"

#include "core/files/cp932_line_writer.h"
#include "core/files/error.h"
#include "core/run/settings_keys.h"
#include "core/text/text.h"
#include "core/text/utf.h"
#include "ff1/ehr_csv.h"
#include "ff1/merge_latest.h"

namespace tolvik::ff1 {

namespace {

namespace fs = std::filesystem;

std::u16string WithSeparator(std::u16string_view folder) {
  std::u16string out(folder);
  const char16_t separator = static_cast<char16_t>(fs::path::preferred_separator);
  if (out.empty() || (out.back() != separator && out.back() != u'/')) out.push_back(separator);
  return out;
}

// Six ASCII digits, the last two a month 01 to 12: the date column and the file name are made from
// it, so anything else ("2024-4") would give a wrong date in every row.
bool IsYearMonth(std::u16string_view text) {
  if (text.size() != 6) return false;
  for (char16_t c : text)
    if (c < u'0' || c > u'9') return false;
  const int month = (text[4] - u'0') * 10 + (text[5] - u'0');
  return month >= 1 && month <= 12;
}

void RemoveIfThere(const fs::path& file) {
  std::error_code ec;
  fs::remove(file, ec);  // a file that cannot go is not read as input: the merge leaves it out
}

}  // namespace

ToolRun RunFF1Linkage(const Workspace& ws, std::u16string_view monthText, const PathBox& ff1Folder,
                      const fs::path& specFile, const PathBox& appendFile) {
  if (TrimView(monthText).empty()) return {ToolRun::Refused{kAskYearMonth, true}};
  if (!IsYearMonth(TrimView(monthText))) return {ToolRun::Refused{kAskYearMonthForm, true}};
  // A blank folder would put the merged file, and its deletion, into the root folder.
  if (ff1Folder.Blank()) {
    return {ToolRun::CaughtFailure{std::u16string(kErrorPrefix) + kNoFF1Folder}};
  }
  const std::u16string folder = WithSeparator(ff1Folder.Text());
  const fs::path mergedFile = ToPath(folder + kMergedFileName);
  RemoveIfThere(mergedFile);
  ToolRun run;
  try {
    // The merge goes into a temporary file of this run beside the merged file's name, so that two runs
    // on one folder never share it and a signal that ends the run removes it.
    Cp932LineWriter merged(mergedFile);
    RunAccount account = MergeFF1Latest(folder, merged, true, true);
    LinkageCsv built =
        BuildEHRCSV_FromFF1_andSpecCSV(merged.FinishIntermediate(), specFile, ws.downloadsDir, appendFile, monthText);
    run.outcome = ToolRun::Announced{kLinkageWritten, FromPath(built.file)};
    account.insert(account.end(), built.account.begin(), built.account.end());
    run.account = std::move(account);
  } catch (const std::exception& e) {
    run.outcome = ToolRun::CaughtFailure{kErrorPrefix + ErrorText(e)};
  }
  RemoveIfThere(mergedFile);
  return run;
}

void InitFF1FolderSetting(const Workspace& ws) {
  if (Trim(settings::Ff1Folder(ws)).empty()) settings::SetFf1Folder(ws, kDefaultFf1Folder);
}

fs::path DefaultSpecFile(const Workspace& ws) {
  return ws.programDir / "siyo4.csv";
}

}  // namespace tolvik::ff1

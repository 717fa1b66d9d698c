#include "ff1/ff1_run.h"

#include "core/error.h"
#include "core/settings_keys.h"
#include "core/text.h"
#include "core/utf.h"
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

void RemoveIfThere(const fs::path& file) {
  std::error_code ec;
  fs::remove(file, ec);  // a file that cannot go is not read as input: the merge leaves it out
}

}  // namespace

ToolRun RunFF1Linkage(const Workspace& ws, std::u16string_view monthText, std::u16string_view ff1Folder,
                      const fs::path& specFile, std::u16string_view appendFile) {
  if (Trim(monthText).empty()) {
    ToolRun prompt = ToolRun::Warning(kAskYearMonth);
    prompt.warningAsInformation = true;
    return prompt;
  }
  const std::u16string folder = WithSeparator(ff1Folder);
  const fs::path mergedFile = ToPath(folder + kMergedFileName);
  RemoveIfThere(mergedFile);
  ToolRun run;
  run.delivery = ToolRun::Delivery::InformationBox;
  try {
    MergeFF1Latest(folder, mergedFile, true, true);
    run.gstFile1 =
        FromPath(BuildEHRCSV_FromFF1_andSpecCSV(mergedFile, specFile, ws.downloadsDir, appendFile, monthText));
    run.gstMsg = kLinkageWritten;
  } catch (const Error& e) {
    run.failure = kErrorPrefix + e.text();
  } catch (const std::exception& e) {
    run.failure = kErrorPrefix + FromUtf8(e.what());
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

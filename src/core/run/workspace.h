#pragma once
// Everything a routine needs to know about where it runs. The front ends fill it; tests point every
// folder at a temporary one. No routine reads the environment or the clock itself.

#include <filesystem>
#include <functional>
#include <string>

#include "core/run/date.h"

namespace tolvik {

// The host product's fixed folder for FF1 data and its receipt list, as installed at clinics.
inline constexpr char16_t kDefaultFf1Folder[] = u"C:\\ROD_UR2\\FF1";
inline constexpr char16_t kDefaultReceiptList[] = u"C:\\ROD_UR2\\FF1\\recelist.csv";

// The settings file a program folder holds: "user.ini" in it.
std::filesystem::path DefaultSettingsFile(const std::filesystem::path& programDir);

struct Workspace {
  std::filesystem::path programDir;    // the executable's folder: fixed inputs (siyo4.csv, pelmora.csv)
  std::filesystem::path outputDir;     // where bare output names land: the program folder, or the CLI's --out
  std::filesystem::path downloadsDir;  // the user's Downloads folder (Documents when there is none)
  std::filesystem::path settingsFile;  // user.ini
  std::filesystem::path receiptList;   // the host's receipt list read by converter 2
  Date today;
  // The desktop program may stay open across a month's end, so its windows ask the clock for the date
  // when they open; a workspace without one (a CLI run, tests) keeps `today`.
  std::function<Date()> clock;

  Date Today() const { return clock ? clock() : today; }

  // The one way the front ends build theirs: the receipt list is the host's fixed one.
  static Workspace Make(std::filesystem::path programDir, std::filesystem::path outputDir,
                        std::filesystem::path downloadsDir, std::filesystem::path settingsFile, Date today);
  // A workspace whose folders all are `folder`, its settings file folder/user.ini.
  static Workspace InFolder(const std::filesystem::path& folder, Date today = {});
};

// Where an output named `file` goes: a name without a folder part into ws.outputDir, any other path
// as it is.
std::filesystem::path OutputPath(const Workspace& ws, const std::filesystem::path& file);

}  // namespace tolvik

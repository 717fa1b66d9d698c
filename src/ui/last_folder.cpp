#include "ui/last_folder.h"

#include <system_error>

#include "core/files/error.h"
#include "core/run/settings_keys.h"
#include "core/text/text.h"
#include "core/text/utf.h"

namespace tolvik::ui {

namespace {

const char16_t* KeyOf(FileKind kind) {
  switch (kind) {
    case FileKind::ClaimFile:
      return u"CLAIM";
    case FileKind::FfFile:
      return u"FF";
    case FileKind::Ff1File:
      return u"FF1";
    case FileKind::DefinitionFile:
      return u"DEF";
    case FileKind::ListFile:
      return u"LIST";
    case FileKind::OutputFolder:
      return u"OUTPUT";
  }
  return u"";
}

}  // namespace

std::filesystem::path LastFolder(const Workspace& ws, FileKind kind) {
  const std::u16string stored = settings::LastFolder(ws, KeyOf(kind));
  if (Trim(stored).empty()) return {};
  const std::filesystem::path folder = ToPath(stored);
  // A folder since removed, or a name the settings file's code page could not keep, starts nowhere.
  std::error_code ec;
  return std::filesystem::is_directory(folder, ec) ? folder : std::filesystem::path();
}

void RememberFolder(const Workspace& ws, FileKind kind, const std::filesystem::path& folder) {
  if (folder.empty()) return;
  try {
    settings::SetLastFolder(ws, KeyOf(kind), FromPath(folder));
  } catch (const Error&) {
    // A read-only program folder costs the user only the start folder of the next dialog.
  }
}

void RememberFileFolder(const Workspace& ws, FileKind kind, const std::filesystem::path& file) {
  RememberFolder(ws, kind, file.parent_path());
}

}  // namespace tolvik::ui

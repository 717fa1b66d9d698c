/*
 * Binds each setting to its section, key and default and hands the work to IFReadIniStr and
 * IFWriteIniStr. Nothing is kept here, so each getter goes back to the settings file, and a setter
 * passes on the Error of a failed write. Numbers are stored as text.
 */
#include "core/run/settings_keys.h"

#include "core/run/settings.h"
#include "core/text/text.h"

namespace tolvik::settings {

namespace {

constexpr char16_t kParam[] = u"PARAM";
constexpr char16_t kKnjPfx[] = u"KNJPFX";
constexpr char16_t kLastDir[] = u"LASTDIR";

// A missing key and one stored empty both give the empty text, so callers cannot tell them apart.
std::u16string Param(const Workspace& ws, std::u16string_view key) {
  return IFReadIniStr(ws, kParam, key, u"");
}

}  // namespace

std::u16string SaveFolder(const Workspace& ws) {
  return Param(ws, u"SAVEFDR");
}

void SetSaveFolder(const Workspace& ws, std::u16string_view folder) {
  IFWriteIniStr(ws, kParam, u"SAVEFDR", folder);
}

bool ClinicSubfolders(const Workspace& ws) {
  // The value needs trimming again because blanks inside quotes survive the read: SVCHG=" 1 "
  // counts as 1.
  return Trim(Param(ws, u"SVCHG")) == u"1";
}

int BranchModeIndex(const Workspace& ws) {
  return ReadIntDef(IFReadIniStr(ws, kParam, u"CB1", u"0"), 0);
}

void SetBranchModeIndex(const Workspace& ws, int index) {
  IFWriteIniStr(ws, kParam, u"CB1", IntText(index));
}

std::u16string ManualUrl(const Workspace& ws) {
  return Param(ws, u"MANUALURL");
}

std::u16string Ff1Folder(const Workspace& ws) {
  return Param(ws, u"SAVEFF1");
}

void SetFf1Folder(const Workspace& ws, std::u16string_view folder) {
  IFWriteIniStr(ws, kParam, u"SAVEFF1", folder);
}

std::u16string ReplaceSourceFolder(const Workspace& ws) {
  return Param(ws, u"BACKUP");
}

void SetReplaceSourceFolder(const Workspace& ws, std::u16string_view folder) {
  IFWriteIniStr(ws, kParam, u"BACKUP", folder);
}

std::u16string KnjPfxChr(const Workspace& ws, std::u16string_view def) {
  // The trim also applies to def when the key is missing.
  return Trim(IFReadIniStr(ws, kKnjPfx, u"CHR", def));
}

std::u16string KnjPfxNum(const Workspace& ws, std::u16string_view def) {
  return Trim(IFReadIniStr(ws, kKnjPfx, u"NUM", def));
}

int KnjPfxLen(const Workspace& ws, int def) {
  // def serves twice: as text for a missing key, and as the fallback when the stored text is not a
  // number.
  return ReadIntDef(Trim(IFReadIniStr(ws, kKnjPfx, u"LEN", IntText(def))), def);
}

std::u16string LastFolder(const Workspace& ws, std::u16string_view kindKey) {
  return IFReadIniStr(ws, kLastDir, kindKey, u"");
}

void SetLastFolder(const Workspace& ws, std::u16string_view kindKey, std::u16string_view folder) {
  // kindKey becomes the key name itself, so each kind keeps its own folder.
  IFWriteIniStr(ws, kLastDir, kindKey, folder);
}

}  // namespace tolvik::settings

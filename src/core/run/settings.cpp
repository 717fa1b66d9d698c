/*
 * Reads and writes single keys of a CP932 INI file, loading the whole file afresh on each call.
 * Both routines get it from ReadIni as raw bytes and decoded text: the text is searched, the raw
 * bytes are what a write puts back. A read that fails with Error yields the default, while a write
 * turns it into one fixed message.
 */
#include "core/run/settings.h"

#include <optional>
#include <vector>

#include "core/files/cp932_line_writer.h"
#include "core/files/error.h"
#include "core/files/text_file.h"
#include "core/text/cp932.h"
#include "core/text/text.h"
#include "core/text/utf.h"

namespace tolvik {

namespace {

bool SameName(std::u16string_view a, std::u16string_view b) {
  return EqualsAsciiNoCase(a, b);
}

// "[name]" -> name (trimmed); nullopt for any other line.
std::optional<std::u16string> SectionName(std::u16string_view line) {
  std::u16string t = Trim(line);
  if (t.size() < 2 || t.front() != u'[') return std::nullopt;
  size_t close = t.find(u']');
  if (close == std::u16string::npos) return std::nullopt;
  // Text after the bracket is ignored: "[ PARAM ] x" gives "PARAM".
  return Trim(std::u16string_view(t).substr(1, close - 1));
}

// "key=value" -> key (trimmed); nullopt for a line without "=".
std::optional<std::u16string> KeyName(std::u16string_view line) {
  // Only the first "=" separates, so a value may contain more of them.
  size_t eq = line.find(u'=');
  if (eq == std::u16string_view::npos) return std::nullopt;
  return Trim(line.substr(0, eq));
}

// Needs a line with "=", which KeyName has established. Trimming comes before the quotes are
// removed, so blanks inside quotes survive, and a lone quote stays as it is.
std::u16string ValueOf(std::u16string_view line) {
  std::u16string v = Trim(line.substr(line.find(u'=') + 1));
  if (v.size() >= 2 && (v.front() == u'"' || v.front() == u'\'') && v.back() == v.front())
    v = v.substr(1, v.size() - 2);
  if (v.size() > kIniValueLimit) v.resize(kIniValueLimit);
  return v;
}

// Line i of raw and line i of text are the same line while the file is being scanned.
struct IniLines {
  std::vector<std::string> raw;  // kept byte for byte
  std::vector<std::u16string> text;
};

IniLines ReadIni(const std::filesystem::path& file) {
  IniLines ini;
  std::error_code ec;
  // With the error code, a path whose status cannot be read counts as no file instead of throwing
  // a filesystem exception.
  if (!std::filesystem::is_regular_file(file, ec)) return ini;
  std::string bytes = ReadFileBytes(file);
  for (auto line : SplitLinesAnyBreak(bytes)) {
    ini.raw.emplace_back(line);
    ini.text.push_back(DecodeCp932(line));
  }
  return ini;
}

}  // namespace

std::u16string IFReadIniStr(const Workspace& ws, std::u16string_view sectionName, std::u16string_view keyName,
                            std::u16string_view defaultValue) {
  IniLines ini;
  try {
    ini = ReadIni(ws.settingsFile);
  } catch (const Error&) {
    return std::u16string(defaultValue);  // an unreadable file reads like a missing one
  }
  bool inSection = false;
  for (const auto& line : ini.text) {
    if (auto section = SectionName(line)) {
      if (inSection) break;  // the first section of that name holds the key or nothing does
      inSection = SameName(*section, sectionName);
      continue;
    }
    if (!inSection) continue;
    // A key with nothing after "=" returns the empty text, not the default.
    if (auto key = KeyName(line); key && SameName(*key, keyName)) return ValueOf(line);
  }
  return std::u16string(defaultValue);
}

void IFWriteIniStr(const Workspace& ws, std::u16string_view sectionName, std::u16string_view keyName,
                   std::u16string_view value) {
  const std::filesystem::path& file = ws.settingsFile;
  // Made up front so that the line break check and the catch below throw the same message.
  Error cannotWrite(FromPath(file) + u" に書き込めません");
  // A line break inside a value would write further keys into the file.
  for (auto part : {sectionName, keyName, value})
    if (part.find_first_of(u"\r\n") != std::u16string_view::npos) throw cannotWrite;
  try {
    IniLines ini = ReadIni(file);
    std::string newLine = EncodeCp932(std::u16string(keyName) + u"=" + std::u16string(value));
    std::optional<size_t> sectionAt;
    size_t insertAt = 0;  // after the section's last non-blank line
    bool written = false;
    for (size_t i = 0; i < ini.text.size() && !written; ++i) {
      if (auto section = SectionName(ini.text[i])) {
        // The next section header ends the scan, so a later section of the same name is left
        // alone.
        if (sectionAt) break;
        if (SameName(*section, sectionName)) {
          sectionAt = i;
          insertAt = i + 1;
        }
        continue;
      }
      if (!sectionAt) continue;
      if (auto key = KeyName(ini.text[i]); key && SameName(*key, keyName)) {
        // Keep the key's spelling as it stands in the file.
        size_t eq = ini.text[i].find(u'=');
        // Only this line is encoded again; a comment or odd bytes elsewhere go back as they were
        // read.
        ini.raw[i] = EncodeCp932(ini.text[i].substr(0, eq) + u"=" + std::u16string(value));
        written = true;
      } else if (!Trim(ini.text[i]).empty()) {
        // Blank lines do not move the place: with "[A]", "x=1", a blank line and "[B]", a new key
        // of A goes in at 2, ahead of the blank line.
        insertAt = i + 1;
      }
    }
    if (!written) {
      if (sectionAt) {
        // Shifts raw against text, which is harmless because the scan is over.
        ini.raw.insert(ini.raw.begin() + static_cast<std::ptrdiff_t>(insertAt), newLine);
      } else {
        ini.raw.push_back(EncodeCp932(u"[" + std::u16string(sectionName) + u"]"));
        ini.raw.push_back(newLine);
      }
    }
    // Commit comes after the last line, so an Error on the way skips it.
    Cp932LineWriter out(file);
    for (const auto& line : ini.raw) out.RawLine(line);
    out.Commit();
  } catch (const Error&) {
    throw cannotWrite;
  }
}

}  // namespace tolvik

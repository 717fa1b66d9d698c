// The core's readers over arbitrary bytes: the line reader, the whole-file loader, the settings
// reader and writer, the comma splitters and CP932 conversion. Any input must end in a result or a
// tolvik::Error, never a crash, hang or sanitizer report.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/comma.h"
#include "core/cp932.h"
#include "core/error.h"
#include "core/settings.h"
#include "core/str_conv.h"
#include "core/text_file.h"
#include "core/wrt_set.h"
#include "scratch.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string bytes(reinterpret_cast<const char*>(data), size);
  tolvik::Workspace ws = tolvik::Workspace::InFolder(tolvik::fuzz::ScratchDir());
  std::filesystem::path input = tolvik::fuzz::ScratchDir() / "input.txt";
  { std::ofstream(input, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size())); }
  try {
    tolvik::Cp932LineReader reader(input);
    std::string raw;
    std::u16string text;
    std::vector<std::string> rawLines;
    while (reader.Next(raw, text)) {
      if (raw.find('\x1A') != std::string::npos || raw.find('\n') != std::string::npos) __builtin_trap();
      std::vector<std::u16string> fields;
      tolvik::GetCommaTxt(text, fields);
      std::vector<std::u16string> split;
      tolvik::SplitCommaText(text, split);
      tolvik::SplitDelimited<char16_t>(text, u'\t', true, split);
      // Encoding is total; decoding what was encoded gives the same bytes back.
      std::string encoded = tolvik::EncodeCp932(text);
      if (tolvik::EncodeCp932(tolvik::DecodeCp932(encoded)) != encoded) __builtin_trap();
      tolvik::StrConv(text, tolvik::TConversion::Wide);
      tolvik::StrConv(text, tolvik::TConversion::Narrow | tolvik::TConversion::Katakana);
      rawLines.push_back(raw);
    }
    tolvik::WrtSet(ws, "copy.txt", rawLines);
    tolvik::LoadTextByBom(input);
    std::filesystem::copy_file(input, ws.settingsFile, std::filesystem::copy_options::overwrite_existing);
    tolvik::IFReadIniStr(ws, u"PARAM", u"SAVEFDR", u"");
    tolvik::IFWriteIniStr(ws, u"PARAM", u"CB1", u"1");
    if (tolvik::IFReadIniStr(ws, u"PARAM", u"CB1", u"") != u"1") __builtin_trap();
  } catch (const tolvik::Error&) {
  }
  return 0;
}

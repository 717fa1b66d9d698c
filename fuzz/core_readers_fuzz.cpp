// The core's readers over arbitrary bytes: every reader of core/files/text_file.h (which must agree with
// each other), the receipt list, the settings reader and writer, the comma splitters and CP932
// conversion. Any input must end in a result or a
// tolvik::Error, never a crash, hang or sanitizer report.

#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/files/cp932_line_writer.h"
#include "core/files/error.h"
#include "core/files/text_file.h"
#include "core/records/comma.h"
#include "core/records/receipt_list.h"
#include "core/run/settings.h"
#include "core/text/cp932.h"
#include "core/text/str_conv.h"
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
    tolvik::Cp932LineWriter copy(tolvik::OutputPath(ws, "copy.txt"));
    for (const std::string& line : rawLines) copy.RawLine(line);
    copy.Commit();
    // The streaming reader, which every ByBom reader is built on, gives the lines of the model: the
    // whole body after the mark decoded, then split at CR LF, LF and lone CR.
    size_t bom = 0;
    const tolvik::TextEncoding encoding = tolvik::EncodingFromBom(bytes, &bom);
    const auto model = tolvik::SplitLinesAnyBreak(tolvik::DecodeText(std::string_view(bytes).substr(bom), encoding));
    const auto wholeLines = tolvik::LoadTextByBom(input).lines;
    if (wholeLines != model) __builtin_trap();
    const auto source = tolvik::LoadSourceLinesByBom(input);
    if (source.size() != model.size()) __builtin_trap();
    for (size_t i = 0; i < model.size(); ++i)
      if (source.Text(i) != model[i]) __builtin_trap();
    const size_t leading = size % 4;
    auto first = tolvik::ReadLeadingLinesByBom(input, leading);
    if (first.size() != std::min(leading, model.size())) __builtin_trap();
    for (size_t i = 0; i < first.size(); ++i)
      if (first[i] != model[i]) __builtin_trap();
    // The NoBom reader gives the raw lines of the bytes as they stand, the mark included.
    const auto noBomModel = tolvik::SplitLinesAnyBreak(std::string_view(bytes));
    tolvik::TextLineReader noBom(input, tolvik::TextEncoding::Cp932);
    std::string_view line;
    size_t n = 0;
    while (noBom.NextBytes(line))
      if (n >= noBomModel.size() || noBomModel[n++] != line) __builtin_trap();
    if (n != noBomModel.size()) __builtin_trap();
    for (auto rule : {tolvik::ReceiptListKey::CanonicalCarte, tolvik::ReceiptListKey::AsWritten})
      for (const auto& entry : tolvik::ReadReceiptList(bytes, rule))
        if (rule == tolvik::ReceiptListKey::CanonicalCarte && entry.key.empty()) __builtin_trap();
    std::filesystem::copy_file(input, ws.settingsFile, std::filesystem::copy_options::overwrite_existing);
    tolvik::IFReadIniStr(ws, u"PARAM", u"SAVEFDR", u"");
    tolvik::IFWriteIniStr(ws, u"PARAM", u"CB1", u"1");
    if (tolvik::IFReadIniStr(ws, u"PARAM", u"CB1", u"") != u"1") __builtin_trap();
  } catch (const tolvik::Error&) {
  }
  return 0;
}

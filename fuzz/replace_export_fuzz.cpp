// Export files through the carte-number exchange: no crash, and (for files without a byte-order
// mark) one output line per input line, each ending in CR LF.

#include <stdlib.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/files/error.h"
#include "core/files/text_file.h"
#include "replace/export_replace.h"
#include "scratch.h"

namespace {

size_t CountCrLf(const std::string& bytes) {
  size_t n = 0;
  // The search resumes behind the pair just found, so "\r\n\r\n" matches at 0 and 2 and counts 2.
  for (size_t at = bytes.find("\r\n"); at != std::string::npos; at = bytes.find("\r\n", at + 2)) ++n;
  return n;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace tolvik::replace;
  // The old numbers are written already zero-filled to ten digits; the second new number is in
  // full-width digits.
  static const DefinitionTable table{{u"0000000123", u"00000000A1", u"0000000000"},
                                     {u"0000000456", u"\uFF11\uFF12", u""}};
  std::string bytes(reinterpret_cast<const char*>(data), size);
  auto file = tolvik::fuzz::ScratchDir() / "in.txt";
  {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  tolvik::Workspace ws = tolvik::Workspace::InFolder(tolvik::fuzz::ScratchDir());
  // Removed up front, so that the existence check after an Error can see only a file made by this
  // run.
  std::filesystem::remove(tolvik::fuzz::ScratchDir() / "inR.txt");
  tolvik::ToolRun report;
  try {
    report = Cnv(ws, file, table);
  } catch (const tolvik::Error&) {
    if (std::filesystem::exists(tolvik::fuzz::ScratchDir() / "inR.txt")) std::abort();
    return 0;
  }
  if (report.As<tolvik::ToolRun::Refused>()) return 0;
  const auto* delivered = report.As<tolvik::ToolRun::Delivered>();
  if (!delivered || delivered->output1 != u"inR.txt") std::abort();
  size_t bom = 0;
  // The expected count comes from splitting the raw bytes, so inputs whose mark selects another
  // encoding skip it.
  if (tolvik::EncodingFromBom(bytes, &bom) == tolvik::TextEncoding::Cp932) {
    std::string written = tolvik::ReadFileBytes(tolvik::fuzz::ScratchDir() / "inR.txt");
    // Input breaks of every kind must come out as CR LF: "a\nb\rc" splits into three lines and
    // needs three pairs.
    if (CountCrLf(written) != tolvik::SplitLinesAnyBreak(bytes).size()) std::abort();
  }
  return 0;
}

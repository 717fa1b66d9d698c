// Claim files through the carte-number exchange: no crash, and one output record per record read.

#include <stdlib.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/files/error.h"
#include "core/files/text_file.h"
#include "core/text/utf.h"
#include "replace/claim_replace.h"
#include "scratch.h"

namespace {}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace tolvik::replace;
  static const DefinitionTable table{{u"123", u"a1", u""}, {u"456", u"\uFF11 2", u"x"}};
  auto input = tolvik::fuzz::ScratchDir() / "in";
  std::filesystem::create_directories(input);
  auto file = input / "C.UKE";
  {
    // The inner block closes the stream, so the bytes are in the file before Cnv2 and the line
    // reader open it.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  tolvik::Workspace ws = tolvik::Workspace::InFolder(tolvik::fuzz::ScratchDir());
  // The folder outlives a single input, so files left by earlier runs under these names are
  // removed before Cnv2 runs.
  for (auto name : {"CR.UKE", "C_1R.UKE", "C_2R.UKE"}) std::filesystem::remove(tolvik::fuzz::ScratchDir() / name);
  tolvik::ToolRun report;
  try {
    report = Cnv2(ws, file, tolvik::ClaimKind::Kokuho, table);
  } catch (const tolvik::Error&) {
    return 0;
  }
  const auto* delivered = report.As<tolvik::ToolRun::Delivered>();
  if (!delivered) return 0;  // refused: nothing written
  size_t records = 0;
  tolvik::Cp932LineReader reader(file);
  std::string raw;
  while (reader.Next(raw)) ++records;
  std::string written = tolvik::ReadFileBytes(tolvik::fuzz::ScratchDir() / tolvik::ToPath(delivered->output1));
  size_t lines = 0;
  // Resuming at + 2 steps over the pair just counted: "A\r\nB\r\n" is found at 1 and 4, giving 2
  // lines.
  for (size_t at = written.find("\r\n"); at != std::string::npos; at = written.find("\r\n", at + 2)) ++lines;
  // The size test must come before substr, since size() - 2 would wrap around on a shorter output.
  // It also means that a delivered run must hold at least one record.
  if (lines != records || written.size() < 2 || written.substr(written.size() - 2) != "\r\n") std::abort();
  return 0;
}

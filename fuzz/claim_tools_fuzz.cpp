// The claim-file tools on arbitrary bytes: every run must end in its output or in an Error, with
// no crash, hang or leak and no temporary file left, and records outside IR and RE must come out of
// the branch remover as read.

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "core/files/error.h"
#include "core/files/text_file.h"
#include "core/text/utf.h"
#include "receipt/claim_tools.h"
#include "scratch.h"

namespace {

namespace fs = std::filesystem;
using namespace tolvik;
using namespace tolvik::receipt;

void Clear(const fs::path& folder) {
  for (const auto& e : fs::directory_iterator(folder)) fs::remove_all(e.path());
}

std::string Read(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void Check(bool ok) {
  if (!ok) std::abort();
}

size_t Entries(const fs::path& folder) {
  return static_cast<size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

// The output folder starts empty; a run leaves its one output in it, or nothing at all.
template <class Run>
void ExpectOutputOrError(const Workspace& ws, Run run, const std::string* wantBytes) {
  Clear(ws.outputDir);
  try {
    ClaimRun r = run();
    if (r.run.As<ToolRun::Refused>()) {
      Check(Entries(ws.outputDir) == 0);
      return;
    }
    fs::path written = ws.outputDir / ToPath(r.OutputName());
    Check(fs::is_regular_file(written) && Entries(ws.outputDir) == 1);
    if (wantBytes) Check(Read(written) == *wantBytes);
  } catch (const Error&) {
    Check(Entries(ws.outputDir) == 0);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const fs::path& root = tolvik::fuzz::ScratchDir();
  fs::path out = root / "out";
  Clear(root);
  fs::create_directories(out);
  fs::path input = root / "in.UKE";
  {
    std::ofstream f(input, std::ios::binary);
    f.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  Workspace ws = Workspace::InFolder(out);

  try {
    (void)SelectionTest(input);
  } catch (const Error&) {
  }
  ExpectOutputOrError(
      ws, [&] { return Conv(ws, input); }, nullptr);

  // Without IR or RE records the branch remover copies every line as Cp932LineReader gives it.
  std::string expected;
  bool plain = true;
  {
    Cp932LineReader reader(input);
    std::string raw;
    while (reader.Next(raw)) {
      std::string id;
      for (char c : raw.substr(0, raw.find(',')))
        if (c != '"') id += c;
      if (id == "IR" || id == "RE") plain = false;
      expected += raw + "\r\n";
    }
  }
  const BranchOptions modes[] = {{0, u"", u""}, {1, u"1", u"5"}, {2, u" 2", u"9 "}, {-1, u"", u""}, {1, u"x", u"1"}};
  for (const auto& m : modes)
    ExpectOutputOrError(
        ws, [&] { return Conv2(ws, input, m); }, plain ? &expected : nullptr);
  return 0;
}

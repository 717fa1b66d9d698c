// The health-checkup import's readers on arbitrary bytes: the checkup year-month file (UTF-8) and the
// additional receipt-linkage file (CP932). The input is the checkup file's bytes, a 00 00 pair, and
// the additional file's bytes.

#include <cstdint>
#include <string>
#include <string_view>

#include "core/text/utf.h"
#include "lists/tokutei.h"
#include "scratch.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  size_t cut = bytes.find(std::string_view("\0\0", 2));
  std::u16string checkup = tolvik::FromPath(tolvik::fuzz::WriteScratch("checkup", bytes.substr(0, cut)));
  std::u16string additional =
      cut == bytes.npos ? u"" : tolvik::FromPath(tolvik::fuzz::WriteScratch("additional", bytes.substr(cut + 2)));
  tolvik::Workspace ws = tolvik::Workspace::InFolder(tolvik::fuzz::ScratchDir(), {2024, 5, 15});

  auto run = tolvik::lists::tokutei::Cnv(ws, u"06", u"05", checkup, additional);
  // Whatever the files hold, a run either refuses with a warning or ends normally, with its output
  // under the target month's name.
  if (const auto* delivered = run.As<tolvik::ToolRun::Delivered>())
    if (!delivered->output1.empty() && delivered->output1 != u"202405_carte_特定健診.csv") std::abort();
  return 0;
}

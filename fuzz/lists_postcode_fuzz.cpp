// The postal-code conversion's readers on arbitrary bytes: the patient list (as CSV and as TSV) and
// the definition file. The input is the list's bytes, a 00 00 pair, and the definition file's bytes.

#include <cstdint>
#include <string>
#include <string_view>

#include "core/files/error.h"
#include "core/text/utf.h"
#include "lists/postcode.h"
#include "scratch.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  namespace postcode = tolvik::lists::postcode;
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  size_t cut = bytes.find(std::string_view("\0\0", 2));
  std::u16string input = tolvik::FromPath(tolvik::fuzz::WriteScratch("input", bytes.substr(0, cut)));
  std::u16string defs = tolvik::FromPath(
      tolvik::fuzz::WriteScratch("defs", cut == bytes.npos ? std::string_view() : bytes.substr(cut + 2)));
  tolvik::Workspace ws = tolvik::Workspace::InFolder(tolvik::fuzz::ScratchDir(), {2024, 5, 15});

  postcode::ChooseInput(input);
  // A run of a recognised kind refuses nothing, and what it writes has the target month's name.
  for (const auto* kind : {u"CSV", u"TSV"}) {
    auto execution = postcode::Execute(ws, {u"06", u"05", kind, input, defs, input});
    if (execution.run.As<tolvik::ToolRun::Refused>()) std::abort();
    const auto* delivered = execution.run.As<tolvik::ToolRun::Delivered>();
    if (delivered && delivered->output1 != u"202405_postcode.csv") std::abort();
  }
  return 0;
}

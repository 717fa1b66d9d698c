#include "receipt/claim_file.h"

#include <cstring>

#include "core/records/comma.h"
#include "core/text/cp932.h"
#include "core/files/error.h"
#include "core/files/output_name.h"
#include "core/text/text.h"
#include "core/text/utf.h"
#include "core/files/wrt_set.h"

namespace tolvik::receipt {

std::u16string TrimmedText(std::string_view bytes) {
  return Trim(DecodeCp932(bytes));
}

namespace {
constexpr char kPlaceholder[] = ".claim-output";

// The placeholder means nothing to the user: an error names the output folder instead.
[[noreturn]] void RethrowNamingFolder(const Error& e, const Workspace& ws) {
  throw Error(ReplaceAll(e.text(), FromPath(OutputPath(ws, kPlaceholder)), FromPath(ws.outputDir)));
}
}  // namespace

// The folder is the output's; the name is a placeholder until Commit.
ClaimOutput::ClaimOutput(const Workspace& ws) try : ws_(ws), writer_(OutputPath(ws, kPlaceholder)) {
} catch (const Error& e) {
  RethrowNamingFolder(e, ws);
}

void ClaimOutput::Line(std::string_view bytes) {
  try {
    writer_.Write(bytes);
    writer_.Write("\r\n");
  } catch (const Error& e) {
    RethrowNamingFolder(e, ws_);
  }
}

void ClaimOutput::Commit(const std::u16string& bareName) {
  CheckOutputName(bareName);
  writer_.CommitAs(OutputPath(ws_, ToPath(bareName)));
}

}  // namespace tolvik::receipt

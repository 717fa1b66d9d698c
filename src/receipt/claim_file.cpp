/*
 * Turns a field's CP932 bytes into trimmed text, and commits a finished output only after its bare
 * name has passed the check.
 */
#include "receipt/claim_file.h"

#include "core/files/output_name.h"
#include "core/text/cp932.h"
#include "core/text/text.h"
#include "core/text/utf.h"

namespace tolvik::receipt {

std::u16string TrimmedText(std::string_view bytes) {
  return Trim(DecodeCp932(bytes));
}

void CommitClaimOutput(Cp932LineWriter& out, const Workspace& ws, const std::u16string& bareName) {
  CheckOutputName(bareName);
  out.CommitAs(OutputPath(ws, ToPath(bareName)));
}

}  // namespace tolvik::receipt

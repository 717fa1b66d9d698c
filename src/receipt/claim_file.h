#pragma once
// What the claim-file tools share besides the record reader (core/records/claim_records.h): the text of a
// field and the naming of their output.

#include <filesystem>
#include <string>
#include <string_view>

#include "core/files/cp932_line_writer.h"
#include "core/records/claim_records.h"
#include "core/run/workspace.h"

namespace tolvik::receipt {

// A field read as characters: decoded from CP932 and trimmed.
std::u16string TrimmedText(std::string_view bytes);

// The output of one run streams into the output folder under this provisional name, and takes its
// name (which the last IR record decides) only once the whole input has been read, so that a run
// stopped by an error leaves nothing behind.
inline constexpr char kProvisionalClaimOutput[] = "claim.UKE";

// Checks the name (it comes from the file's content) and gives the output that name in the output
// folder.
void CommitClaimOutput(Cp932LineWriter& out, const Workspace& ws, const std::u16string& bareName);

}  // namespace tolvik::receipt

#pragma once
// Carte-number replacement in a claim file: the chart number (field 13) of each receipt record is
// looked up among the old numbers and exchanged for the new one; every record is split by
// GetCommaTxt and written back by comma-text joining.

#include <filesystem>
#include <string>
#include <string_view>

#include "core/records/claim_records.h"
#include "core/run/tool_run.h"
#include "core/run/workspace.h"
#include "replace/definitions.h"

namespace tolvik::replace {

// Passes `claimFile` record by record through the claim-record reader, exchanging the numbers, into a
// copy under ClaimOutputName in the output folder. A missing file or one without lines gives a warning
// (the latter naming `side`, the main window's box it came from) and writes nothing. Throws Error (nothing written) for
// an IR record of one field, an RE record of fewer than fourteen, and when reading or writing fails; a
// record error is reported before a failure to write.
ToolRun Cnv2(const Workspace& ws, const std::filesystem::path& claimFile, ClaimKind side, const DefinitionTable& table);

// The output name for the suffix `outputSuffix` ("R.UKE", "_1R.UKE" or "_2R.UKE"): every ".UKE" is
// replaced by it; a name without ".UKE" gets the suffix's part before ".UKE" in front of its
// extension, so the output never takes the input's own name.
std::u16string ClaimOutputName(std::u16string_view inputName, std::u16string_view outputSuffix);

}  // namespace tolvik::replace

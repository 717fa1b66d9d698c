#pragma once
// What the main window's result window shows after a press of one of its run buttons: the outputs
// this press wrote, the 社保 one as the first name and the 国保 one as the second, with the message of
// the last run that wrote and the accounts of both runs, each fact marked with its file's kind.

#include <vector>

#include "core/run/tool_run.h"
#include "receipt/claim_tools.h"

namespace tolvik::ui {

// Delivered when a run of `runs` wrote its output; Quiet (nothing to show) when none did. Refused
// runs are shown as they end and count for nothing here.
ToolRun ClaimPairResult(const std::vector<receipt::ClaimRun>& runs);

}  // namespace tolvik::ui

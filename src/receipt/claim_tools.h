#pragma once
// The claim-file tools run by the main window (and tolvik-cli): the selection test, the anonymizer
// Conv and the branch-number remover Conv2. Each run reads one claim file and writes one output
// into the workspace's output folder, or returns the warning that stopped it.

#include <filesystem>
#include <optional>
#include <string>

#include "core/workspace.h"

namespace tolvik::receipt {

enum class ClaimKind { Shaho, Kokuho };  // 社保, 国保

// The 4th character of the first line, read by the whole-file loader: '1', '2' or anything else.
enum class SelectionKind { Shaho, Kokuho, Neither };
// Throws Error when the file cannot be read or has no line.
SelectionKind SelectionTest(const std::filesystem::path& file);

struct ClaimRun {
  std::optional<std::u16string> warning;  // set: show it, nothing was written
  std::u16string fileName;                // the output's bare name
  ClaimKind kind = ClaimKind::Shaho;      // which of gstFile1 / gstFile2 takes fileName
  std::u16string message;                 // the result window's message
};

// The anonymizer on one claim file. Throws Error (nothing written) on a short record or a failed write.
ClaimRun Conv(const std::filesystem::path& pstFile, const Workspace& ws);

struct BranchOptions {
  int modeIndex = -1;        // 0, 1, 2, or -1 for no selection
  std::u16string startText;  // the position boxes as typed
  std::u16string endText;
};

// The branch-number remover on one claim file.
ClaimRun Conv2(const std::filesystem::path& pstFile, const BranchOptions& options, const Workspace& ws);

}  // namespace tolvik::receipt

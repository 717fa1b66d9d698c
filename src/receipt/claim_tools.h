#pragma once
// The claim-file tools run by the main window (and tolvik-cli): the selection test, the anonymizer
// Conv and the branch-number remover Conv2. Each run reads one claim file and writes one output
// into the workspace's output folder, or returns the warning that stopped it.

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/records/claim_records.h"
#include "core/run/tool_run.h"
#include "core/run/workspace.h"

namespace tolvik::receipt {

using tolvik::ClaimKind;  // the windows name it as a claim tool's

// The 4th character of the first line (the only line read), by the ByBom rule: '1', '2' or anything else.
enum class SelectionKind { Shaho, Kokuho, Neither };
// Throws Error when the file cannot be read or has no line.
SelectionKind SelectionTest(const std::filesystem::path& file);

// A run of one claim file: refused, or delivered with the output of a 社保 file as the result
// window's first name and that of a 国保 file as its second.
struct ClaimRun {
  ToolRun run;
  ClaimKind kind = ClaimKind::Shaho;

  static ClaimRun Warning(std::u16string text) { return {ToolRun::Warning(std::move(text))}; }
  static ClaimRun Wrote(std::u16string name, ClaimKind outputKind, std::u16string message) {
    ToolRun::Delivered delivered;
    delivered.message = std::move(message);
    (outputKind == ClaimKind::Shaho ? delivered.output1 : delivered.output2) = std::move(name);
    return {{std::move(delivered)}, outputKind};
  }
  // The run with every fact of its account marked with its file's kind ("社保 …", "国保 …"), as both
  // front ends tell a pair's two accounts one after the other.
  ToolRun Marked() const;
  // The output's bare name; empty for a refused run.
  const std::u16string& OutputName() const {
    static const std::u16string none;
    const ToolRun::Delivered* delivered = run.As<ToolRun::Delivered>();
    if (!delivered) return none;
    return kind == ClaimKind::Shaho ? delivered->output1 : delivered->output2;
  }
};

// The result window's messages of the two tools.
inline constexpr char16_t kAnonymizedMessage[] = u"社保と国保の匿名化ファイルが作成されました";
inline constexpr char16_t kBranchRemovedMessage[] = u"社保と国保の枝番除去ファイルが作成されました";

// The anonymizer on one claim file. Throws Error (nothing written) on a short record or a failed write.
ClaimRun Conv(const Workspace& ws, const std::filesystem::path& claimFile);

struct BranchOptions {
  int modeIndex = -1;        // 0, 1, 2, or -1 for no selection
  std::u16string startText;  // the position boxes as typed
  std::u16string endText;
};

// The branch-number remover on one claim file.
ClaimRun Conv2(const Workspace& ws, const std::filesystem::path& claimFile, const BranchOptions& options);

// The rules for the chart number (RE field 13); positions and lengths count UTF-16 code units.
// Mode 0: cut at the first half-width "-", "/" and "*", half-width spaces removed.
std::u16string GetKnjBng(std::u16string_view chartNumber);
// Mode 1: the start..end positions (1-based, inclusive) of the trimmed number.
std::u16string GetKnjBng2(std::u16string_view chartNumber, const BranchOptions& options);
// Mode 2: the same positions of the field as read, leading blanks counted.
std::u16string GetKnjBng3(std::u16string_view chartNumber, const BranchOptions& options);

// The prefix rule's settings, section "KNJPFX" of the settings file.
struct KnjPfxSettings {
  std::u16string chr = u"\uFF7E";  // ｾ
  std::u16string num = u"9";
  int len = 5;
  static KnjPfxSettings Read(const Workspace& ws);
};
// The prefix text followed by ASCII digits becomes the replacement text and the digits padded with
// "0" to the minimum length; anything else comes back trimmed.
std::u16string ConvKnjPfx(std::u16string_view chartNumber, const KnjPfxSettings& settings);

// The main window's two-file run: `tool` on the 社保 path, then on the 国保 path (each as typed).
// A warning of one file goes on to the other; an Error thrown by `tool` ends the whole run there,
// so the 国保 file is not processed after an error in the 社保 file. `done` is called after each
// file that ended without an error, so a caller keeps the first file's outcome even when the
// second one throws. Returns the runs in that order.
using ClaimTool = std::function<ClaimRun(const std::filesystem::path&)>;
std::vector<ClaimRun> RunClaimPair(const std::filesystem::path& shaho, const std::filesystem::path& kokuho,
                                   const ClaimTool& tool, const std::function<void(const ClaimRun&)>& done = {});

}  // namespace tolvik::receipt

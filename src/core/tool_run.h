#pragma once
// What a tool run hands back to its window (or to tolvik-cli): either a warning the user meets
// (nothing was written), or the output it wrote with the result window's message and bare names.

#include <optional>
#include <string>

#include "core/messages.h"

namespace tolvik {

struct ToolRun {
  std::optional<std::u16string> warning;      // set: show it; the run stopped and wrote nothing
  std::optional<std::u16string> information;  // set: shown during the run, which went on
  std::u16string gstMsg;                      // the result window's message
  std::u16string gstFile1;                    // bare name of the output in the output folder
  std::u16string gstFile2;                    // the second output's bare name, where a tool has one

  static ToolRun Warning(std::u16string text) {
    ToolRun run;
    run.warning = std::move(text);
    return run;
  }
  static ToolRun Wrote(std::u16string name) {
    ToolRun run;
    run.gstMsg = name + kCreated;
    run.gstFile1 = std::move(name);
    return run;
  }
};

}  // namespace tolvik

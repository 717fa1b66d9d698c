#pragma once
// What one run of the postal-code conversion or the health-checkup import hands back to its window
// (or to tolvik-cli): the box to show, or the output written and the result window's message.

#include <optional>
#include <string>
#include <string_view>

namespace tolvik::lists {

inline constexpr char16_t kCreated[] = u"が作成されました";

struct ListRun {
  std::optional<std::u16string> warning;      // set: the run stopped there and wrote nothing
  std::optional<std::u16string> information;  // shown during the run, which went on
  std::u16string fileName;                    // the output's bare name; empty when nothing was written
  std::u16string message;                     // for the result window: fileName + "が作成されました"

  static ListRun Warning(std::u16string_view text) {
    ListRun run;
    run.warning = std::u16string(text);
    return run;
  }
  void Wrote(std::u16string_view name) {
    fileName = name;
    message = fileName + kCreated;
  }
};

}  // namespace tolvik::lists

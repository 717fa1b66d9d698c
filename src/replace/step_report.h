#pragma once
// What one step of a replace run leaves for its front end to show: a warning box, or the result
// window with its message and the output's bare name.

#include <optional>
#include <string>

namespace tolvik::replace {

inline constexpr char16_t kNoInputFile[] = u"ファイルがありません。";
inline constexpr char16_t kCreated[] = u"が作成されました";

struct StepReport {
  std::optional<std::u16string> warning;  // set: show it; nothing was written
  std::u16string gstMsg;                  // the result window's message
  std::u16string gstFile1;                // the output's bare name in the output folder
  std::u16string gstFile2;                // always empty: one output per step

  static StepReport Warning(std::u16string text) {
    StepReport r;
    r.warning = std::move(text);
    return r;
  }
  static StepReport Written(std::u16string name) {
    StepReport r;
    r.gstMsg = name + kCreated;
    r.gstFile1 = std::move(name);
    return r;
  }
};

}  // namespace tolvik::replace

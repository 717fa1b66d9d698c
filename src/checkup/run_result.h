#pragma once
// What a converter button hands back to its window (or CLI command): either a warning the user
// meets, or the output it wrote and the result window's message.

#include <string>

namespace tolvik::checkup {

inline constexpr char16_t kNotFfFile[] = u"正しいFFファイルではありません。";
inline constexpr char16_t kFileMissing[] = u"ファイルがありません。";
inline constexpr char16_t kNoFileChosen[] = u"ファイルが選択されていません。";
inline constexpr char16_t kChooseSourcePrompt[] = u"変換前ファイルを選択します";
inline constexpr char16_t kCreated[] = u"が作成されました";
inline constexpr char16_t kCarteSuffix[] = u"_carte.csv";

struct RunResult {
  std::u16string warning;   // non-empty: shown as a warning; nothing was written
  std::u16string gstMsg;    // the result window's message
  std::u16string gstFile1;  // bare name of the output in the output folder
  std::u16string gstFile2;  // always empty for the checkup converters

  static RunResult Warning(std::u16string text) {
    RunResult r;
    r.warning = std::move(text);
    return r;
  }
  static RunResult Wrote(std::u16string name) {
    RunResult r;
    r.gstMsg = name + kCreated;
    r.gstFile1 = std::move(name);
    return r;
  }
};

}  // namespace tolvik::checkup

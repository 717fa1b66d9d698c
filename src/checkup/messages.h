#pragma once
// The texts of the checkup converters.

namespace tolvik::checkup {

inline constexpr char16_t kNoFileChosen[] = u"ファイルが選択されていません。";
inline constexpr char16_t kChooseSourcePrompt[] = u"変換前ファイルを選択します";
inline constexpr char16_t kCarteSuffix[] = u"_carte.csv";

}  // namespace tolvik::checkup

#pragma once
// Message texts that several tools show alike.

namespace tolvik {

inline constexpr char16_t kFileMissing[] = u"ファイルがありません。";
inline constexpr char16_t kNotFfFile[] = u"正しいFFファイルではありません。";
inline constexpr char16_t kNotShahoFile[] = u"社保のレセ電データではありません。";
inline constexpr char16_t kNotKokuhoFile[] = u"国保のレセ電データではありません。";
inline constexpr char16_t kCreated[] = u"が作成されました";  // follows the output's name
inline constexpr char16_t kNoFileChosen[] = u"ファイルが選択されていません。";
// The prompt before the input of the converters and of the export-file replacement is chosen.
inline constexpr char16_t kChooseSourcePrompt[] = u"変換前ファイルを選択します";

}  // namespace tolvik

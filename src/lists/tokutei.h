#pragma once
// The specific health-checkup import of the window 特定健診取込 (TfrmTokutei): from a checkup
// year-month file (UTF-8 CSV) the patients aged 40 to 74 with a checkup in the target month or the six
// months before it become lines of the 100-column import CSV "<YYYYMM>_carte_特定健診.csv", followed by
// the data lines of an optional additional receipt-linkage file (CP932).

#include <string>
#include <string_view>

#include "core/run/path_box.h"
#include "core/run/tool_run.h"
#include "core/run/workspace.h"

namespace tolvik::lists::tokutei {

inline constexpr char16_t kChooseAdditionalPrompt[] = u"追加のレセ電連携ファイルファイルを選択します";
inline constexpr char16_t kChooseCheckupPrompt[] = u"特定健診受診年月ファイルファイルを選択します";
inline constexpr char16_t kNoCheckupFile[] = u"特定健診受診年月ファイルファイルがありません。";
inline constexpr char16_t kNoAdditionalFile[] = u"追加のレセ電連携ファイルファイルがありません。";
inline constexpr char16_t kWrongCheckupFile[] =
    u"特定健診受診年月ファイルの形式が違います。\r\nラゴールの「設定→特定健診CSV出力」で作成したCSVを選択してください"
    u"。";
inline constexpr char16_t kNoPatient[] = u"条件に該当する患者がいませんでした。";
inline constexpr char16_t kCheckupHeaderMark[] = u"特定健診受診年月";
inline constexpr char16_t kOutputSuffix[] = u"_carte_特定健診.csv";

// The whole import: the run button with the boxes as typed; `additionalFile` may be empty.
ToolRun Cnv(const Workspace& ws, std::u16string_view yearText, std::u16string_view monthText,
            const PathBox& checkupFile, const PathBox& additionalFile);

}  // namespace tolvik::lists::tokutei

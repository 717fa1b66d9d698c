#include "ui/tokutei_window.h"

#include "lists/tokutei.h"
#include "ui/accessibility.h"
#include "ui/target_month_boxes.h"
#include "ui_tokutei_window.h"

namespace tolvik::ui {

namespace tokutei = lists::tokutei;

TfrmTokutei::TfrmTokutei(const Workspace& ws, Dialogs& dialogs, WindowOpener& windows, QWidget* parent)
    : ToolWindow(ws, dialogs, windows, parent) {
  PrepareTargetMonthBoxes(ui_->ComboBox1, ui_->ComboBox2);
  // 対象年月： stands before the year and the month box and names both for a screen reader, beside
  // the 年 and 月 after each.
  LinkLabel(ui_->Label5, {ui_->ComboBox1, ui_->ComboBox2});
  OnClick(ui_->Button1, &TfrmTokutei::Button1Click);
  OnClick(ui_->Button2, &TfrmTokutei::Button2Click);
  OnClick(ui_->Button3, &TfrmTokutei::Button3Click);
  AcceptFileDrops(ui_->Edit1, FileKind::ListFile, [this](const std::filesystem::path& file) { TakeCheckupFile(file); });
  AcceptFileDrops(ui_->Edit2, FileKind::ListFile,
                  [this](const std::filesystem::path& file) { TakeAdditionalFile(file); });
}

TfrmTokutei::~TfrmTokutei() = default;

void TfrmTokutei::FormShow() {
  InitSet();
}

void TfrmTokutei::InitSet() {
  ui_->Edit1->clear();
  ui_->Edit2->clear();
  FillTargetMonthBoxes(ui_->ComboBox1, ui_->ComboBox2, ws_.Today());
}

// 変換実行
void TfrmTokutei::Button1Click() {
  const std::u16string year = U(ui_->ComboBox1->currentText());
  const std::u16string month = U(ui_->ComboBox2->currentText());
  const PathBox checkup = Box(ui_->Edit1);
  const PathBox additional = Box(ui_->Edit2);
  Run([&] { return tokutei::Cnv(ws_, year, month, checkup, additional); });
}

// 特定健診受診年月ファイル選択
void TfrmTokutei::Button2Click() {
  if (auto file = ChooseFile(dialogs_, this, ws_, tokutei::kChooseCheckupPrompt, FileKind::ListFile))
    TakeCheckupFile(*file);
}

void TfrmTokutei::TakeCheckupFile(const std::filesystem::path& file) {
  ui_->Edit1->setText(Q(FromPath(file)));
}

// 追加レセ電連携ファイル選択; the box stays editable, so a chosen file can be taken out again.
void TfrmTokutei::Button3Click() {
  if (auto file = ChooseFile(dialogs_, this, ws_, tokutei::kChooseAdditionalPrompt, FileKind::ListFile))
    TakeAdditionalFile(*file);
}

void TfrmTokutei::TakeAdditionalFile(const std::filesystem::path& file) {
  ui_->Edit2->setText(Q(FromPath(file)));
}

}  // namespace tolvik::ui

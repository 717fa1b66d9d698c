#include "ui/convert_window.h"

#include "checkup/convert1.h"
#include "core/run/messages.h"
#include "ui_convert_window.h"

namespace tolvik::ui {

TfrmConvert::TfrmConvert(const Workspace& ws, Dialogs& dialogs, QWidget* parent) : ToolWindow(ws, dialogs, parent) {
  ui_->Button2->hide();
  ui_->Memo1->hide();
  connect(ui_->Button1, &QPushButton::clicked, this, &TfrmConvert::Button1Click);
  connect(ui_->Button2, &QPushButton::clicked, this, &TfrmConvert::Button2Click);
  AcceptFileDrops(ui_->Edit1, FileKind::FfFile, ui_->Button3);
  connect(ui_->Button3, &QPushButton::clicked, this, &TfrmConvert::Button3Click);
}

TfrmConvert::~TfrmConvert() = default;

void TfrmConvert::FormShow() {
  InitSet();
  fListFilled_ = false;
}

void TfrmConvert::InitSet() {
  ui_->Edit1->clear();
  ui_->Memo1->clear();
}

// The file is only checked here; "電カル連携ファイル作成" reads it again.
void TfrmConvert::Button3Click() {
  Guarded(dialogs_, this, [&] {
    std::optional<std::filesystem::path> file = ChooseFile(checkup::kChooseSourcePrompt, FileKind::FfFile);
    if (!file && fListFilled_) return;  // what the box holds, typed or chosen, stays
    if (file) fListFilled_ = !checkup::CheckChosenFfFile(*file);
    if (!fListFilled_) {
      dialogs_.Warning(this, kNotFfFile);
      return;
    }
    ui_->Edit1->setText(Q(FromPath(*file)));
  });
}

void TfrmConvert::Button1Click() {
  Run([&] { return checkup::CreateCarteCsv(ws_, Box(ui_->Edit1)); });
}

void TfrmConvert::Button2Click() {
  Run([&] { return checkup::ExportPlainCsv(ws_, Box(ui_->Edit1)); });
}

}  // namespace tolvik::ui

/*
 * Takes a source file from the chooser or a drop through one check into the path box, and the run
 * buttons work from whatever path the box holds at the press. A flag remembers whether the last
 * file tested was accepted, which decides if a cancelled choice is passed over or warned about.
 */
#include "ui/convert_window.h"

#include "checkup/convert1.h"
#include "core/run/messages.h"
#include "ui_convert_window.h"

namespace tolvik::ui {

TfrmConvert::TfrmConvert(const Workspace& ws, Dialogs& dialogs, WindowOpener& windows, QWidget* parent)
    : ToolWindow(ws, dialogs, windows, parent) {
  ui_->Button2->hide();
  ui_->Memo1->hide();
  OnClick(ui_->Button1, &TfrmConvert::Button1Click);
  OnClick(ui_->Button2, &TfrmConvert::Button2Click);
  OnClick(ui_->Button3, &TfrmConvert::Button3Click);
  AcceptFileDrops(ui_->Edit1, FileKind::FfFile, [this](const std::filesystem::path& file) { TakeSourceFile(file); });
}

TfrmConvert::~TfrmConvert() = default;

void TfrmConvert::FormShow() {
  InitSet();
  // Showing the window again clears the box, so the flag goes back with it and a cancel warns once
  // more.
  fListFilled_ = false;
}

void TfrmConvert::InitSet() {
  ui_->Edit1->clear();
  ui_->Memo1->clear();
}

// The file is only checked here; "電カル連携ファイル作成" reads it again.
void TfrmConvert::Button3Click() {
  TakeSourceFile(ChooseFile(dialogs_, this, ws_, kChooseSourcePrompt, FileKind::FfFile));
}

void TfrmConvert::TakeSourceFile(const std::optional<std::filesystem::path>& file) {
  if (!file && fListFilled_) return;  // what the box holds, typed or chosen, stays
  // The check's result counts as true when the file is refused, hence the negation.
  if (file) fListFilled_ = !checkup::CheckChosenFfFile(*file);
  if (!fListFilled_) {
    dialogs_.Warning(this, kNotFfFile);
    return;
  }
  // `file` holds a value here: a cancel either returned at the top or, with the flag unset, ended
  // in the warning.
  ui_->Edit1->setText(Q(FromPath(*file)));
}

void TfrmConvert::Button1Click() {
  Run([&] { return checkup::CreateCarteCsv(ws_, Box(ui_->Edit1)); });
}

void TfrmConvert::Button2Click() {
  Run([&] { return checkup::ExportPlainCsv(ws_, Box(ui_->Edit1)); });
}

}  // namespace tolvik::ui

#include "ui/convert2_window.h"

#include "checkup/convert1.h"
#include "checkup/convert2.h"
#include "checkup/pelmora.h"
#include "checkup/source_anonymizer.h"
#include "ui_convert2_window.h"

namespace tolvik::ui {

TfrmConvert2::TfrmConvert2(const Workspace& ws, Dialogs& dialogs, WindowOpener& windows, QWidget* parent)
    : ToolWindow(ws, dialogs, windows, parent) {
  ui_->Button2->hide();
  ui_->Button6->hide();
  ui_->Memo1->hide();
  OnClick(ui_->Button1, &TfrmConvert2::Button1Click);
  OnClick(ui_->Button2, &TfrmConvert2::Button2Click);
  OnClick(ui_->Button3, &TfrmConvert2::Button3Click);
  OnClick(ui_->Button5, &TfrmConvert2::Button5Click);
  OnClick(ui_->Button6, &TfrmConvert2::Button6Click);
  AcceptFileDrops(ui_->Edit1, FileKind::FfFile, [this](const std::filesystem::path& file) { TakeSourceFile(file); });
}

TfrmConvert2::~TfrmConvert2() = default;

void TfrmConvert2::FormShow() {
  InitSet();
}

void TfrmConvert2::InitSet() {
  ui_->Edit1->clear();
  ui_->Memo1->clear();
}

void TfrmConvert2::Button3Click() {
  TakeSourceFile(ChooseFile(dialogs_, this, ws_, kChooseSourcePrompt, FileKind::FfFile));
}

// A refused choice (a cancel included) leaves the path box as it was. The year-month is read again
// when the linkage CSV is made, from the file the box names then.
void TfrmConvert2::TakeSourceFile(const std::optional<std::filesystem::path>& file) {
  const Choice<std::u16string> yearMonth = checkup::ChooseFfFile(file ? FromPath(*file) : std::u16string());
  if (yearMonth.refused()) {
    dialogs_.Warning(this, yearMonth.warning());
    return;
  }
  ui_->Edit1->setText(Q(FromPath(*file)));
}

// The year-month comes from the file the box names now, not from the last choice.
void TfrmConvert2::Button1Click() {
  Run([&] { return checkup::CreateLinkageCsvFromBox(ws_, Box(ui_->Edit1)); });
}

void TfrmConvert2::Button5Click() {
  Run([&] { return checkup::AnonymizeSource(ws_, Box(ui_->Edit1)); });
}

void TfrmConvert2::Button2Click() {
  Run([&] { return checkup::ExportPlainCsv(ws_, Box(ui_->Edit1)); });
}

void TfrmConvert2::Button6Click() {
  Run([&] { return checkup::RunPelmoraExport(ws_, Box(ui_->Edit1), checkup::DefaultPelmoraMapping(ws_)); });
}

}  // namespace tolvik::ui

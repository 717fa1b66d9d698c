/*
 * Opens one tool window per button through the shared WindowOpener, with the menu as parent. The
 * claim paths that DspSet stores are used by one button alone, the replace window opened with 2.
 */
#include "ui/option_window.h"

#include "ui_option_window.h"

namespace tolvik::ui {

TfrmOption::TfrmOption(const Workspace& ws, Dialogs& dialogs, WindowOpener& windows, QWidget* parent)
    : ToolWindow(ws, dialogs, windows, parent) {
  OnClick(ui_->Button1, &TfrmOption::Button1Click);
  OnClick(ui_->Button2, &TfrmOption::Button2Click);
  OnClick(ui_->Button3, &TfrmOption::Button3Click);
  OnClick(ui_->Button4, &TfrmOption::Button4Click);
  OnClick(ui_->Button5, &TfrmOption::Button5Click);
  OnClick(ui_->Button6, &TfrmOption::Button6Click);
  OnClick(ui_->Button7, &TfrmOption::Button7Click);
}

TfrmOption::~TfrmOption() = default;

// The paths are stored before the base call shows the menu, because a click made while it is open
// reads them.
bool TfrmOption::DspSet(const std::u16string& pstFile, const std::u16string& pstFile2) {
  mstFile1 = pstFile;
  mstFile2 = pstFile2;
  return ToolDialog::DspSet();
}

void TfrmOption::Button1Click() {
  windows_.OpenConvert(this);
}

void TfrmOption::Button3Click() {
  windows_.OpenConvert2(this);
}

void TfrmOption::Button4Click() {
  windows_.OpenFF1(this);
}

void TfrmOption::Button2Click() {
  // Opened with 1, the replace window starts with empty paths even when claim files are held here.
  windows_.OpenReplace(this, 1, u"", u"");
}

void TfrmOption::Button5Click() {
  windows_.OpenReplace(this, 2, mstFile1, mstFile2);
}

void TfrmOption::Button6Click() {
  windows_.OpenOYubin(this);
}

void TfrmOption::Button7Click() {
  windows_.OpenTokutei(this);
}

}  // namespace tolvik::ui

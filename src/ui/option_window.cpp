#include "ui/option_window.h"

#include "ui_option_window.h"

namespace tolvik::ui {

TfrmOption::TfrmOption(const Workspace& ws, Dialogs& dialogs, WindowOpener& opener, QWidget* parent)
    : ToolWindow(ws, dialogs, parent), opener_(opener) {
  connect(ui_->Button1, &QPushButton::clicked, this, &TfrmOption::Button1Click);
  connect(ui_->Button2, &QPushButton::clicked, this, &TfrmOption::Button2Click);
  connect(ui_->Button3, &QPushButton::clicked, this, &TfrmOption::Button3Click);
  connect(ui_->Button4, &QPushButton::clicked, this, &TfrmOption::Button4Click);
  connect(ui_->Button5, &QPushButton::clicked, this, &TfrmOption::Button5Click);
  connect(ui_->Button6, &QPushButton::clicked, this, &TfrmOption::Button6Click);
  connect(ui_->Button7, &QPushButton::clicked, this, &TfrmOption::Button7Click);
}

TfrmOption::~TfrmOption() = default;

bool TfrmOption::DspSet(const std::u16string& pstFile, const std::u16string& pstFile2) {
  mstFile1 = pstFile;
  mstFile2 = pstFile2;
  return ToolDialog::DspSet();
}

void TfrmOption::Button1Click() {
  Guarded(dialogs_, this, [&] { opener_.OpenConvert(this); });
}

void TfrmOption::Button3Click() {
  Guarded(dialogs_, this, [&] { opener_.OpenConvert2(this); });
}

void TfrmOption::Button4Click() {
  Guarded(dialogs_, this, [&] { opener_.OpenFF1(this); });
}

void TfrmOption::Button2Click() {
  Guarded(dialogs_, this, [&] { opener_.OpenReplace(this, 1, u"", u""); });
}

void TfrmOption::Button5Click() {
  Guarded(dialogs_, this, [&] { opener_.OpenReplace(this, 2, mstFile1, mstFile2); });
}

void TfrmOption::Button6Click() {
  Guarded(dialogs_, this, [&] { opener_.OpenOYubin(this); });
}

void TfrmOption::Button7Click() {
  Guarded(dialogs_, this, [&] { opener_.OpenTokutei(this); });
}

}  // namespace tolvik::ui

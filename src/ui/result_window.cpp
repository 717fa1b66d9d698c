#include "ui/result_window.h"

#include "core/run/settings_keys.h"
#include "core/text/text.h"
#include "ui/delivery.h"
#include "ui_result_window.h"

namespace tolvik::ui {

// The result window alone keeps the older look, Tahoma at 8 points, and has no close button.
TfrmMsg::TfrmMsg(const Workspace& ws, Dialogs& dialogs, WindowOpener& windows, QWidget* parent)
    : ToolWindow(ws, dialogs, windows, parent, {QStringLiteral("Tahoma"), 8}) {
  gstPath = settings::SaveFolder(ws_);
  if (!Trim(gstPath).empty()) ui_->Button1->setText(Q(u"保存"));
  OnClick(ui_->Button1, &TfrmMsg::Button1Click);
}

TfrmMsg::~TfrmMsg() = default;

bool TfrmMsg::DspSet(const std::u16string& pstMsg, const std::u16string& pstFile1, const std::u16string& pstFile2) {
  gstMsg = pstMsg;
  gstFile1 = pstFile1;
  gstFile2 = pstFile2;
  return ToolDialog::DspSet();
}

void TfrmMsg::FormShow() {
  ui_->Label1->setText(Q(gstMsg));
}

void TfrmMsg::Button1Click() {
  // A clinic folder that cannot be named stops the move (an error): nothing moves and the window
  // stays open.
  for (const std::u16string& warning : MoveOutputs(ws_, gstPath, gstFile1, gstFile2)) dialogs_.Warning(this, warning);
  accept();
}

}  // namespace tolvik::ui

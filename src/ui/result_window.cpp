#include "ui/result_window.h"

#include "core/delivery.h"
#include "core/settings.h"
#include "core/text.h"
#include "ui/window_look.h"
#include "ui_result_window.h"

namespace tolvik::ui {

TfrmMsg::TfrmMsg(const Workspace& ws, Dialogs& dialogs, QWidget* parent)
    : QDialog(parent), ws_(ws), dialogs_(dialogs), ui_(std::make_unique<Ui::TfrmMsg>()) {
  ui_->setupUi(this);
  ApplyWindowLook(this, QStringLiteral("Tahoma"), 8);
  gstPath = IFReadIniStr(ws_, u"PARAM", u"SAVEFDR", u"");
  if (!Trim(gstPath).empty()) ui_->Button1->setText(Q(u"保存"));
  connect(ui_->Button1, &QPushButton::clicked, this, &TfrmMsg::Button1Click);
  CenterOnScreen(this);
}

TfrmMsg::~TfrmMsg() = default;

bool TfrmMsg::DspSet(const std::u16string& pstMsg, const std::u16string& pstFile1, const std::u16string& pstFile2) {
  gstMsg = pstMsg;
  gstFile1 = pstFile1;
  gstFile2 = pstFile2;
  exec();
  return true;
}

void TfrmMsg::showEvent(QShowEvent* event) {
  FormShow();
  QDialog::showEvent(event);
}

void TfrmMsg::FormShow() {
  ui_->Label1->setText(Q(gstMsg));
}

void TfrmMsg::Button1Click() {
  // A clinic folder that cannot be named stops the move: nothing moves and the window stays open.
  Guarded(dialogs_, this, [&] {
    for (const std::u16string& warning : MoveOutputs(ws_, gstPath, gstFile1, gstFile2)) dialogs_.Warning(this, warning);
    accept();
  });
}

}  // namespace tolvik::ui

#include "ui/result_window.h"

#include "core/run/settings_keys.h"
#include "core/text/text.h"
#include "ui/account_text.h"
#include "ui/delivery.h"
#include "ui_result_window.h"

namespace tolvik::ui {

// The result window alone keeps the older look, Tahoma at 8 points, and has no close button.
TfrmMsg::TfrmMsg(const Workspace& ws, Dialogs& dialogs, WindowOpener& windows, QWidget* parent)
    : ToolWindow(ws, dialogs, windows, parent, {QStringLiteral("Tahoma"), 8}) {
  gstPath = settings::SaveFolder(ws_);
  if (!Trim(gstPath).empty()) ui_->Button1->setText(Q(u"保存"));
  ui_->Label2->hide();
  ui_->Button2->hide();
  OnClick(ui_->Button1, &TfrmMsg::Button1Click);
  OnClick(ui_->Button2, &TfrmMsg::Button2Click);
}

TfrmMsg::~TfrmMsg() = default;

bool TfrmMsg::DspSet(const std::u16string& pstMsg, const std::u16string& pstFile1, const std::u16string& pstFile2,
                     const RunAccount& runAccount) {
  gstMsg = pstMsg;
  gstFile1 = pstFile1;
  gstFile2 = pstFile2;
  account = runAccount;
  return ToolDialog::DspSet();
}

void TfrmMsg::FormShow() {
  ui_->Label1->setText(Q(gstMsg));
  ShowAccount();
}

void TfrmMsg::ShowAccount() {
  if (account.empty()) return;
  constexpr int kGap = 8;
  constexpr int kMargin = 13;  // below the buttons, as designed
  QLabel* line = ui_->Label2;
  line->setText(Q(AccountLine(account)));
  line->resize(line->width(), line->heightForWidth(line->width()));
  line->show();
  const int buttonsTop = line->geometry().bottom() + 1 + kGap;
  QPushButton* move = ui_->Button1;
  if (HasLists(account)) {
    QPushButton* details = ui_->Button2;
    const int left = (width() - move->width() - kGap - details->width()) / 2;
    move->move(left, buttonsTop);
    details->move(left + move->width() + kGap, buttonsTop);
    details->show();
  } else {
    move->move(move->x(), buttonsTop);
  }
  setFixedSize(width(), buttonsTop + move->height() + kMargin);
  CenterOnScreen(this);
}

void TfrmMsg::Button1Click() {
  // A clinic folder that cannot be named stops the move (an error): nothing moves and the window
  // stays open.
  for (const std::u16string& warning : MoveOutputs(ws_, gstPath, gstFile1, gstFile2)) dialogs_.Warning(this, warning);
  accept();
}

void TfrmMsg::Button2Click() {
  windows_.OpenAccount(this, account);
}

}  // namespace tolvik::ui

/*
 * Keeps a copy of the account in a member, from which both the text box and the clipboard text are
 * built.
 */
#include "ui/account_window.h"

#include <QClipboard>
#include <QGuiApplication>

#include "ui/account_text.h"
#include "ui_account_window.h"

namespace tolvik::ui {

AccountWindow::AccountWindow(const Workspace& ws, Dialogs& dialogs, WindowOpener& windows, QWidget* parent)
    : ToolWindow(ws, dialogs, windows, parent) {
  OnClick(ui_->CopyButton, &AccountWindow::CopyClick);
}

AccountWindow::~AccountWindow() = default;

bool AccountWindow::DspSet(const RunAccount& runAccount) {
  // Stored before the base call opens the window, because FormShow reads the member.
  account = runAccount;
  return ToolDialog::DspSet();
}

void AccountWindow::FormShow() {
  ui_->Details->setPlainText(Q(AccountDetails(account)));
}

void AccountWindow::CopyClick() {
  // Built from the account again, so a selection in the box does not narrow what is copied.
  QGuiApplication::clipboard()->setText(Q(AccountDetails(account)));
}

}  // namespace tolvik::ui

#pragma once
// The whole of a run's account, opened by 詳細 in the result window: every fact, and every item of
// the lists behind them (the numbers a replacement found no definition for), in a read-only box the
// user can select from, and コピー, which puts all of it on the clipboard.

#include "core/run/run_account.h"
#include "ui/tool_window.h"

namespace Ui {
class AccountWindow;
}

namespace tolvik::ui {

class AccountWindow : public ToolWindow<Ui::AccountWindow> {
  Q_OBJECT

 public:
  AccountWindow(const Workspace& ws, Dialogs& dialogs, WindowOpener& windows, QWidget* parent = nullptr);
  ~AccountWindow() override;

  // Shows `runAccount` modally; true once the window is closed.
  bool DspSet(const RunAccount& runAccount);

  RunAccount account;

 protected:
  void FormShow() override;

 private:
  void CopyClick();
};

}  // namespace tolvik::ui

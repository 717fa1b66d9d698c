#pragma once
// The result window: shows a run's message, with what the run did on a second line under it, and
// moves its outputs from the program folder into the output folder when its button is pressed.
// Closing it by the title bar moves nothing. Where the account has a list, 詳細 shows all of it.

#include <string>

#include "core/run/run_account.h"
#include "ui/tool_window.h"

namespace Ui {
class TfrmMsg;
}

namespace tolvik::ui {

class TfrmMsg : public ToolWindow<Ui::TfrmMsg> {
  Q_OBJECT

 public:
  // Reads the output folder setting once, here: a later change applies to the next window.
  TfrmMsg(const Workspace& ws, Dialogs& dialogs, WindowOpener& windows, QWidget* parent = nullptr);
  ~TfrmMsg() override;

  // Takes the message, the bare names of up to two outputs and the run's account, and shows the
  // window modally.
  bool DspSet(const std::u16string& pstMsg, const std::u16string& pstFile1, const std::u16string& pstFile2,
              const RunAccount& account = {});

  std::u16string gstMsg;
  std::u16string gstFile1;
  std::u16string gstFile2;
  std::u16string gstPath;  // "SAVEFDR" as it stood when the window was created
  RunAccount account;      // what the run did

 protected:
  void FormShow() override;

 private:
  void Button1Click();
  void Button2Click();
  // The account's line under the message and, where it has lists, 詳細 beside the button; the
  // window grows by the line. Without an account the window keeps its designed layout.
  void ShowAccount();
};

}  // namespace tolvik::ui

#pragma once
// The result window: shows a run's message and moves its outputs from the program folder into the
// output folder when its button is pressed. Closing it by the title bar moves nothing.

#include <string>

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

  // Takes the message and the bare names of up to two outputs and shows the window modally.
  bool DspSet(const std::u16string& pstMsg, const std::u16string& pstFile1, const std::u16string& pstFile2);

  std::u16string gstMsg;
  std::u16string gstFile1;
  std::u16string gstFile2;
  std::u16string gstPath;  // "SAVEFDR" as it stood when the window was created

 protected:
  void FormShow() override;

 private:
  void Button1Click();
};

}  // namespace tolvik::ui

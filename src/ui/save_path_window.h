#pragma once
// The output-folder window: the Downloads folder, or a folder of the user's choice, as "SAVEFDR".

#include "ui/tool_window.h"

class QButtonGroup;

namespace Ui {
class TfrmSavePath;
}

namespace tolvik::ui {

class TfrmSavePath : public ToolWindow<Ui::TfrmSavePath> {
  Q_OBJECT

 public:
  TfrmSavePath(const Workspace& ws, Dialogs& dialogs, WindowOpener& windows, QWidget* parent = nullptr);
  ~TfrmSavePath() override;

 protected:
  void FormShow() override;

 private:
  void ChoiceToggled(int index, bool chosen);
  void RadioGroup1Click(int index);
  void Button1Click();
  void ShowFolderBox(bool visible);

  QButtonGroup* RadioGroup1 = nullptr;
};

}  // namespace tolvik::ui

#pragma once
// The detail settings window: the way to the output-folder window.

#include "ui/tool_window.h"

namespace Ui {
class TfrmSyosai;
}

namespace tolvik::ui {

class TfrmSyosai : public ToolWindow<Ui::TfrmSyosai> {
  Q_OBJECT

 public:
  TfrmSyosai(const Workspace& ws, Dialogs& dialogs, WindowOpener& windows, QWidget* parent = nullptr);
  ~TfrmSyosai() override;

 private:
  void Button4Click();
};

}  // namespace tolvik::ui

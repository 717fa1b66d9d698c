#pragma once
// The detail settings window: the way to the output-folder window.

#include <QDialog>
#include <memory>

#include "core/workspace.h"
#include "ui/dialogs.h"

namespace Ui {
class TfrmSyosai;
}

namespace tolvik::ui {

class TfrmSyosai : public QDialog {
  Q_OBJECT

 public:
  TfrmSyosai(const Workspace& ws, Dialogs& dialogs, QWidget* parent = nullptr);
  ~TfrmSyosai() override;

  bool DspSet();  // shows the window modally

 private:
  void Button4Click();

  const Workspace& ws_;
  Dialogs& dialogs_;
  std::unique_ptr<Ui::TfrmSyosai> ui_;
};

}  // namespace tolvik::ui

#pragma once
// The output-folder window: the Downloads folder, or a folder of the user's choice, as "SAVEFDR".

#include <QDialog>
#include <memory>

#include "core/workspace.h"
#include "ui/dialogs.h"

class QButtonGroup;

namespace Ui {
class TfrmSavePath;
}

namespace tolvik::ui {

class TfrmSavePath : public QDialog {
  Q_OBJECT

 public:
  TfrmSavePath(const Workspace& ws, Dialogs& dialogs, QWidget* parent = nullptr);
  ~TfrmSavePath() override;

  bool DspSet();  // shows the window modally

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void FormShow();
  void RadioGroup1Click(int index);
  void Button1Click();
  void ShowFolderBox(bool visible);

  const Workspace& ws_;
  Dialogs& dialogs_;
  std::unique_ptr<Ui::TfrmSavePath> ui_;
  QButtonGroup* RadioGroup1 = nullptr;
};

}  // namespace tolvik::ui

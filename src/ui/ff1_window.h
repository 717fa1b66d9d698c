#pragma once
// The FF1 linkage window "FF1連携": the target year-month, an optional earlier linkage file, and the
// run that merges the FF1 folder and writes the linkage CSV into the Downloads folder.

#include "ui/tool_window.h"

namespace Ui {
class TfrmFF1MergeVCL2;
}

namespace tolvik::ui {

class TfrmFF1MergeVCL2 : public ToolWindow<Ui::TfrmFF1MergeVCL2> {
  Q_OBJECT

 public:
  TfrmFF1MergeVCL2(const Workspace& ws, Dialogs& dialogs, WindowOpener& windows, QWidget* parent = nullptr);
  ~TfrmFF1MergeVCL2() override;

 protected:
  void FormShow() override;

 private:
  void InitSet();
  void Button2Click();
  void Button3Click();
  void TakeAppendFile(const std::filesystem::path& file);
};

}  // namespace tolvik::ui

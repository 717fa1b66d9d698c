#pragma once
// Checkup converter 1 ("KAVELコンバーター"): one FF file becomes the 12-name linkage CSV.

#include "ui/tool_window.h"

namespace Ui {
class TfrmConvert;
}

namespace tolvik::ui {

class TfrmConvert : public ToolWindow<Ui::TfrmConvert> {
  Q_OBJECT

 public:
  TfrmConvert(const Workspace& ws, Dialogs& dialogs, WindowOpener& windows, QWidget* parent = nullptr);
  ~TfrmConvert() override;

 private:
  void FormShow() override;
  void InitSet();
  void Button1Click();
  void Button2Click();
  void Button3Click();
  // The part of Button3Click after the dialog (or a drop): the file tested, the box filled.
  void TakeSourceFile(const std::optional<std::filesystem::path>& file);

  // A file with at least one line has been chosen since the window was shown (the file list holds
  // its lines); a later cancelled choice then leaves the path box alone.
  bool fListFilled_ = false;
};

}  // namespace tolvik::ui

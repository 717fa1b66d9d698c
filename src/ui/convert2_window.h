#pragma once
// Checkup converter 2 ("KAVELコンバーター２"): the linkage CSV in the layout of the file's year-month,
// the anonymised copy, and the hidden plain-CSV and pelmora exports.

#include "ui/tool_window.h"

namespace Ui {
class TfrmConvert2;
}

namespace tolvik::ui {

class TfrmConvert2 : public ToolWindow<Ui::TfrmConvert2> {
  Q_OBJECT

 public:
  TfrmConvert2(const Workspace& ws, Dialogs& dialogs, WindowOpener& windows, QWidget* parent = nullptr);
  ~TfrmConvert2() override;

 private:
  void FormShow() override;
  void InitSet();
  void Button1Click();
  void Button2Click();
  void Button3Click();
  // The part of Button3Click after the dialog (or a drop): the file tested, the box filled.
  void TakeSourceFile(const std::optional<std::filesystem::path>& file);
  void Button5Click();
  void Button6Click();
};

}  // namespace tolvik::ui

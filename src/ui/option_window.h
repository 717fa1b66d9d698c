#pragma once
// The tool menu: the converters, the FF1 linkage, the two replace tools, the postal-code conversion
// and the health-checkup import, each opened anew and modally.

#include <string>

#include "ui/tool_window.h"

namespace Ui {
class TfrmOption;
}

namespace tolvik::ui {

class TfrmOption : public ToolWindow<Ui::TfrmOption> {
  Q_OBJECT

 public:
  TfrmOption(const Workspace& ws, Dialogs& dialogs, WindowOpener& windows, QWidget* parent = nullptr);
  ~TfrmOption() override;

  // Keeps the main window's two claim paths as they stand and shows the menu modally.
  bool DspSet(const std::u16string& pstFile, const std::u16string& pstFile2);

  std::u16string mstFile1;  // 社保
  std::u16string mstFile2;  // 国保

 private:
  void Button1Click();
  void Button2Click();
  void Button3Click();
  void Button4Click();
  void Button5Click();
  void Button6Click();
  void Button7Click();
};

}  // namespace tolvik::ui

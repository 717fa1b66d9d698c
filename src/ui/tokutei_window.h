#pragma once
// The health-checkup import window 特定健診取込: a checkup year-month file, and optionally an
// additional receipt-linkage file, become "<YYYYMM>_carte_特定健診.csv" for the month chosen in the
// year and month boxes.

#include "ui/tool_window.h"

namespace Ui {
class TfrmTokutei;
}

namespace tolvik::ui {

class TfrmTokutei : public ToolWindow<Ui::TfrmTokutei> {
  Q_OBJECT

 public:
  TfrmTokutei(const Workspace& ws, Dialogs& dialogs, WindowOpener& windows, QWidget* parent = nullptr);
  ~TfrmTokutei() override;

 protected:
  void FormShow() override;

 private:
  void InitSet();
  void Button1Click();
  void Button2Click();
  void Button3Click();
  void TakeCheckupFile(const std::filesystem::path& file);
  void TakeAdditionalFile(const std::filesystem::path& file);
};

}  // namespace tolvik::ui

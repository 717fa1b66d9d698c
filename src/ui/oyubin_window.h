#pragma once
// The postal-code window 郵便番号変換: a patient OUTPUT file or an outpatient form 1 intermediate file
// (with its definition file) becomes "<YYYYMM>_postcode.csv" for the month chosen in the year and
// month boxes.

#include <string>

#include "lists/postcode.h"
#include "ui/tool_window.h"

namespace Ui {
class TfrmOYubin;
}

namespace tolvik::ui {

class TfrmOYubin : public ToolWindow<Ui::TfrmOYubin> {
  Q_OBJECT

 public:
  TfrmOYubin(const Workspace& ws, Dialogs& dialogs, QWidget* parent = nullptr);
  ~TfrmOYubin() override;

 protected:
  void FormShow() override;

 private:
  void InitSet();
  void Button1Click();
  void Button2Click();
  void Button3Click();

  // Puts what a choice of the input recognised into the boxes.
  void ApplyChoice(const lists::postcode::ChosenInput& choice);
  void EnableDefinition(bool enabled);

  // The input path whose kind the kind box holds; a run recognises any other path again.
  std::u16string mstRecognised;
};

}  // namespace tolvik::ui

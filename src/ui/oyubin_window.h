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
  TfrmOYubin(const Workspace& ws, Dialogs& dialogs, WindowOpener& windows, QWidget* parent = nullptr);
  ~TfrmOYubin() override;

 protected:
  void FormShow() override;

 private:
  void InitSet();
  void Button1Click();
  void Button2Click();
  void Button3Click();

  // The parts of Button2Click and Button3Click after the dialog (or a drop).
  void TakeInputFile(const std::optional<std::filesystem::path>& file);
  void TakeDefinitionFile(const std::filesystem::path& file);
  // Puts what a choice of the input recognised into the boxes: the path, the kind, and the
  // definition file's controls, off for a CSV input, on for a TSV one, as they were for neither.
  void ApplyChoice(const lists::postcode::ChosenInput& choice);
  // 変換定義ファイル選択 with its label and its box.
  void EnableDefinition(bool enabled);

  // The input path whose kind the kind box holds; a run recognises any other path again.
  std::u16string recognised_;
};

}  // namespace tolvik::ui

#pragma once
// The replace window: mode 1 "リプレース" exchanges carte numbers in an export file, mode 2
// "リプレース２" in the two claim files chosen on the main window, both by a definition file.

#include <string>

#include "replace/definitions.h"
#include "ui/tool_window.h"

namespace Ui {
class TfrmReplace;
}

namespace tolvik::ui {

class TfrmReplace : public ToolWindow<Ui::TfrmReplace> {
  Q_OBJECT

 public:
  TfrmReplace(const Workspace& ws, Dialogs& dialogs, WindowOpener& windows, QWidget* parent = nullptr);
  ~TfrmReplace() override;

  // Mode 1 or 2 and, for mode 2, the 社保 and 国保 claim files; shows the window modally.
  bool DspSet(int pinKbn, const std::u16string& pstFile, const std::u16string& pstFile2);

  int minKbn = 1;
  std::u16string mstFile1;
  std::u16string mstFile2;

 protected:
  void FormShow() override;

 private:
  void InitSet();
  void Button1Click();
  void Button2Click();
  void Button3Click();
  void Button4Click();
  // The input's and the definition file's choice: the prompt and the dialog, then the part that
  // takes the file chosen (or dropped; nullopt when cancelled) with its test for a line.
  void ChooseInputFile();
  void TakeInputFile(const std::optional<std::filesystem::path>& file);
  void ChooseDefinitionFile();
  void TakeDefinitionFile(const std::optional<std::filesystem::path>& file);
  // Mode 2 takes a definition file only once both claim files were chosen on the main window.
  bool ClaimFilesChosen();

  // The definition table the run reads afresh each time; kept for the count box and the choice test.
  replace::DefinitionTable table_;
  // Whether the input and the definition file last taken in had a line: a cancelled choice keeps
  // the earlier answer, so it is refused only while nothing usable has been taken in.
  bool inputHasLine_ = false;
  bool definitionsHaveLine_ = false;
};

}  // namespace tolvik::ui

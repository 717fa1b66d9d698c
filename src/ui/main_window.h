#pragma once
// The main window: the two claim files, the anonymizer and the branch-number remover, the mode box,
// and the way to the settings and the manual. It lives from start to end of the program.

#include <QWidget>
#include <memory>
#include <optional>
#include <string>

#include "core/run/workspace.h"
#include "receipt/claim_tools.h"
#include "ui/dialogs.h"
#include "ui/file_drops.h"
#include "ui/window_opener.h"

class QLineEdit;

namespace Ui {
class TfrmMain;
}

namespace tolvik::ui {

class TfrmMain : public QWidget {
  Q_OBJECT

 public:
  TfrmMain(const Workspace& ws, Dialogs& dialogs, WindowOpener& windows, QWidget* parent = nullptr);
  ~TfrmMain() override;

  // What the last press of a run button wrote: the message and the bare names of its 社保 and 国保
  // outputs (empty for a file it did not write); handed to the result window.
  std::u16string gstMsg;
  std::u16string gstFile1;
  std::u16string gstFile2;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void InitSet();
  void FormClose();
  void Button1Click();
  void Button2Click();
  void Button3Click();
  void Button4Click();
  void Button5Click();
  void Button6Click();
  void ComboBox1Change();
  void ComboBox1Edited(const QString& text);
  void GoToURL(const std::u16string& DocName);

  // One claim-file step of the selection: the prompt, the file chosen and tested, the box filled.
  struct ClaimStep {
    std::u16string prompt;
    receipt::SelectionKind wanted;
    std::u16string refusal;
    QLineEdit* box;
  };
  ClaimStep ShahoStep() const;
  ClaimStep KokuhoStep() const;
  void SelectClaimFile(const ClaimStep& step);
  void TakeClaimFile(const ClaimStep& step, const std::filesystem::path& file);
  // Files dropped on one of the boxes (`step`) or elsewhere on the window (nullopt).
  void DropClaimFiles(const Dropped& entries, const std::optional<ClaimStep>& step);
  void PlaceClaimPair(const std::filesystem::path& first, const std::filesystem::path& second);
  receipt::ClaimRun Conv(const std::filesystem::path& pstFile);
  receipt::ClaimRun Conv2(const std::filesystem::path& pstFile);
  void RunBothFiles(const receipt::ClaimTool& tool);

  const Workspace& ws_;
  Dialogs& dialogs_;
  WindowOpener& windows_;
  std::unique_ptr<Ui::TfrmMain> ui_;
};

}  // namespace tolvik::ui

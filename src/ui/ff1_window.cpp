#include "ui/ff1_window.h"

#include <QPushButton>

#include "ff1/ff1_run.h"
#include "ui_ff1_window.h"

namespace tolvik::ui {

namespace {

// The run button stays disabled while the run works and is enabled again before its message shows.
class DisabledWhileRunning {
 public:
  explicit DisabledWhileRunning(QPushButton* button) : button_(button) { button_->setEnabled(false); }
  ~DisabledWhileRunning() { button_->setEnabled(true); }
  DisabledWhileRunning(const DisabledWhileRunning&) = delete;
  DisabledWhileRunning& operator=(const DisabledWhileRunning&) = delete;

 private:
  QPushButton* button_;
};

// Every message of this window is an information box, the error report included.
ToolRun AsToolRun(const ff1::FF1RunResult& result) {
  ToolRun run;
  switch (result.kind) {
    case ff1::FF1RunResult::Kind::Prompt:
      run = ToolRun::Warning(result.message);
      run.warningAsInformation = true;
      break;
    case ff1::FF1RunResult::Kind::Failed:
      run.failure = result.message;
      break;
    case ff1::FF1RunResult::Kind::Done:
      run.gstMsg = result.message;
      run.gstFile1 = FromPath(result.output);
      run.delivery = ToolRun::Delivery::InformationBox;
      break;
  }
  return run;
}

}  // namespace

TfrmFF1MergeVCL2::TfrmFF1MergeVCL2(const Workspace& ws, Dialogs& dialogs, QWidget* parent)
    : ToolWindow(ws, dialogs, parent) {
  connect(ui_->Button2, &QPushButton::clicked, this, &TfrmFF1MergeVCL2::Button2Click);
  connect(ui_->Button3, &QPushButton::clicked, this, &TfrmFF1MergeVCL2::Button3Click);
  InitSet();
}

TfrmFF1MergeVCL2::~TfrmFF1MergeVCL2() = default;

void TfrmFF1MergeVCL2::InitSet() {
  ui_->Edit2->setText(Q(FromPath(ff1::DefaultSpecFile(ws_))));
  ui_->Edit3->clear();
  ui_->Edit4->clear();
  ui_->edtInDir->clear();
}

// A failed write of the default shows the error box; the window opens all the same.
void TfrmFF1MergeVCL2::FormShow() {
  Guarded(dialogs_, this, [&] { ff1::InitFF1FolderSetting(ws_); });
}

void TfrmFF1MergeVCL2::Button3Click() {
  if (std::optional<std::filesystem::path> file = dialogs_.OpenFile(this)) ui_->Edit4->setText(Q(FromPath(*file)));
}

void TfrmFF1MergeVCL2::Button2Click() {
  Run([&] {
    ui_->edtInDir->setText(Q(ff1::FF1FolderSetting(ws_)));
    DisabledWhileRunning running(ui_->Button2);
    return AsToolRun(ff1::RunFF1Linkage(U(ui_->Edit3->text()), U(ui_->edtInDir->text()), ToPath(U(ui_->Edit2->text())),
                                        U(ui_->Edit4->text()), ws_));
  });
}

}  // namespace tolvik::ui

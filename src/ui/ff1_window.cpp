#include "ui/ff1_window.h"

#include <QPushButton>

#include "core/run/settings_keys.h"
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

}  // namespace

TfrmFF1MergeVCL2::TfrmFF1MergeVCL2(const Workspace& ws, Dialogs& dialogs, WindowOpener& windows, QWidget* parent)
    : ToolWindow(ws, dialogs, windows, parent) {
  OnClick(ui_->Button2, &TfrmFF1MergeVCL2::Button2Click);
  OnClick(ui_->Button3, &TfrmFF1MergeVCL2::Button3Click);
  AcceptFileDrops(ui_->Edit4, FileKind::Ff1File, [this](const std::filesystem::path& file) { TakeAppendFile(file); });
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
  if (std::optional<std::filesystem::path> file = OpenFile(dialogs_, this, ws_, FileKind::Ff1File))
    TakeAppendFile(*file);
}

void TfrmFF1MergeVCL2::TakeAppendFile(const std::filesystem::path& file) {
  ui_->Edit4->setText(Q(FromPath(file)));
}

// Every message of the run is an information box (RunFF1Linkage says so in its ToolRun). The FF1
// folder is the setting as it stands at this press; the hidden box only shows it.
void TfrmFF1MergeVCL2::Button2Click() {
  Run([&] {
    const std::u16string ff1Folder = settings::Ff1Folder(ws_);
    ui_->edtInDir->setText(Q(ff1Folder));
    DisabledWhileRunning running(ui_->Button2);
    return ff1::RunFF1Linkage(ws_, U(ui_->Edit3->text()), PathBox(ff1Folder), Box(ui_->Edit2).Path(), Box(ui_->Edit4));
  });
}

}  // namespace tolvik::ui

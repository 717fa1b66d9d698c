#include "ui/save_path_window.h"

#include <QButtonGroup>
#include <QSignalBlocker>

#include "core/run/settings_keys.h"
#include "core/text/text.h"
#include "ui/last_folder.h"
#include "ui_save_path_window.h"

namespace tolvik::ui {

TfrmSavePath::TfrmSavePath(const Workspace& ws, Dialogs& dialogs, WindowOpener& windows, QWidget* parent)
    : ToolWindow(ws, dialogs, windows, parent) {
  RadioGroup1 = new QButtonGroup(this);
  RadioGroup1->addButton(ui_->RadioGroup1Item0, 0);
  RadioGroup1->addButton(ui_->RadioGroup1Item1, 1);
  // Any way of choosing (a click, the arrow keys, a screen reader's Toggle) is a choice; the start
  // state set in FormShow is not.
  ConnectGuarded(dialogs_, RadioGroup1, &QButtonGroup::idToggled, this, &TfrmSavePath::ChoiceToggled);
  OnClick(ui_->Button1, &TfrmSavePath::Button1Click);
}

TfrmSavePath::~TfrmSavePath() = default;

void TfrmSavePath::ShowFolderBox(bool visible) {
  ui_->Edit1->setVisible(visible);
  ui_->Button1->setVisible(visible);
}

void TfrmSavePath::FormShow() {
  ui_->Edit1->clear();
  ShowFolderBox(false);
  const std::u16string folder = settings::SaveFolder(ws_);
  if (!Trim(folder).empty()) {
    QSignalBlocker startState(RadioGroup1);
    ui_->RadioGroup1Item1->setChecked(true);
    ShowFolderBox(true);
    ui_->Edit1->setText(Q(folder));
  }
}

void TfrmSavePath::ChoiceToggled(int index, bool chosen) {
  if (chosen) RadioGroup1Click(index);
}

void TfrmSavePath::RadioGroup1Click(int index) {
  ShowFolderBox(false);
  if (index == 0) {
    settings::SetSaveFolder(ws_, u"");
  } else {
    ShowFolderBox(true);
  }
}

void TfrmSavePath::Button1Click() {
  // The output folder set wins; without one the picker starts where the last one was picked.
  const std::u16string saved = settings::SaveFolder(ws_);
  const std::filesystem::path start = Trim(saved).empty() ? LastFolder(ws_, FileKind::OutputFolder) : ToPath(saved);
  std::optional<std::filesystem::path> folder =
      dialogs_.PickFolder(this, u"保存先フォルダを指定してＯＫをクリックしてください", start);
  if (!folder) return;
  RememberFolder(ws_, FileKind::OutputFolder, *folder);
  const std::u16string path = FromPath(*folder);
  settings::SetSaveFolder(ws_, path);
  ui_->Edit1->setText(Q(path));
}

}  // namespace tolvik::ui

/*
 * Leads from the detail settings window to the output-folder window, which opens with this window
 * as its parent.
 */
#include "ui/syosai_window.h"

#include "ui_syosai_window.h"

namespace tolvik::ui {

TfrmSyosai::TfrmSyosai(const Workspace& ws, Dialogs& dialogs, WindowOpener& windows, QWidget* parent)
    : ToolWindow(ws, dialogs, windows, parent) {
  OnClick(ui_->Button4, &TfrmSyosai::Button4Click);
}

TfrmSyosai::~TfrmSyosai() = default;

void TfrmSyosai::Button4Click() {
  windows_.OpenSavePath(this);
}

}  // namespace tolvik::ui

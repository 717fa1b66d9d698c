#include "ui/syosai_window.h"

#include "ui_syosai_window.h"

namespace tolvik::ui {

TfrmSyosai::TfrmSyosai(const Workspace& ws, Dialogs& dialogs, Windows& windows, QWidget* parent)
    : ToolWindow(ws, dialogs, parent), windows_(windows) {
  connect(ui_->Button4, &QPushButton::clicked, this, &TfrmSyosai::Button4Click);
}

TfrmSyosai::~TfrmSyosai() = default;

void TfrmSyosai::Button4Click() {
  Guarded(dialogs_, this, [&] { windows_.OpenSavePath(this); });
}

}  // namespace tolvik::ui

#include "ui/syosai_window.h"

#include "ui_syosai_window.h"

namespace tolvik::ui {

TfrmSyosai::TfrmSyosai(const Workspace& ws, Dialogs& dialogs, WindowOpener& opener, QWidget* parent)
    : ToolWindow(ws, dialogs, parent), opener_(opener) {
  connect(ui_->Button4, &QPushButton::clicked, this, &TfrmSyosai::Button4Click);
}

TfrmSyosai::~TfrmSyosai() = default;

void TfrmSyosai::Button4Click() {
  Guarded(dialogs_, this, [&] { opener_.OpenSavePath(this); });
}

}  // namespace tolvik::ui

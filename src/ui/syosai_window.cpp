#include "ui/syosai_window.h"

#include <QStyle>

#include "ui/save_path_window.h"
#include "ui/window_look.h"
#include "ui_syosai_window.h"

namespace tolvik::ui {

TfrmSyosai::TfrmSyosai(const Workspace& ws, Dialogs& dialogs, QWidget* parent)
    : QDialog(parent), ws_(ws), dialogs_(dialogs), ui_(std::make_unique<Ui::TfrmSyosai>()) {
  ui_->setupUi(this);
  ApplyWindowLook(this, QStringLiteral("Segoe UI"), 9);
  ui_->BitBtn1->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
  connect(ui_->BitBtn1, &QPushButton::clicked, this, &QDialog::close);
  connect(ui_->Button4, &QPushButton::clicked, this, &TfrmSyosai::Button4Click);
  CenterOnScreen(this);
}

TfrmSyosai::~TfrmSyosai() = default;

bool TfrmSyosai::DspSet() {
  exec();
  return true;
}

void TfrmSyosai::Button4Click() {
  Guarded(dialogs_, this, [&] {
    TfrmSavePath frmSavePath(ws_, dialogs_, this);
    frmSavePath.DspSet();
  });
}

}  // namespace tolvik::ui

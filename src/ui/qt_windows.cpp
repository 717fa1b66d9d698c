#include "ui/qt_windows.h"

#include <stdexcept>
#include <string>

#include "ui/option_window.h"
#include "ui/oyubin_window.h"
#include "ui/save_path_window.h"
#include "ui/syosai_window.h"
#include "ui/tokutei_window.h"

namespace tolvik::ui {

namespace {

// The tool windows that are not part of the program yet: their menu buttons stay disabled, so
// reaching one of these is a fault of the program.
[[noreturn]] void NotBuilt(const char* window) {
  throw std::logic_error(std::string(window) + " is not part of this program yet");
}

}  // namespace

void QtWindows::OpenSyosai(QWidget* parent) {
  TfrmSyosai frmSyosai(ws_, dialogs_, *this, parent);
  frmSyosai.DspSet();
}

void QtWindows::OpenSavePath(QWidget* parent) {
  TfrmSavePath frmSavePath(ws_, dialogs_, parent);
  frmSavePath.DspSet();
}

void QtWindows::OpenOption(QWidget* parent, const std::u16string& pstFile, const std::u16string& pstFile2) {
  TfrmOption frmOption(ws_, dialogs_, *this, parent);
  frmOption.DspSet(pstFile, pstFile2);
}

void QtWindows::OpenConvert(QWidget*) {
  NotBuilt("TfrmConvert");
}

void QtWindows::OpenConvert2(QWidget*) {
  NotBuilt("TfrmConvert2");
}

void QtWindows::OpenFF1(QWidget*) {
  NotBuilt("TfrmFF1MergeVCL2");
}

void QtWindows::OpenReplace(QWidget*, int, const std::u16string&, const std::u16string&) {
  NotBuilt("TfrmReplace");
}

void QtWindows::OpenOYubin(QWidget* parent) {
  TfrmOYubin frmOYubin(ws_, dialogs_, parent);
  frmOYubin.DspSet();
}

void QtWindows::OpenTokutei(QWidget* parent) {
  TfrmTokutei frmTokutei(ws_, dialogs_, parent);
  frmTokutei.DspSet();
}

}  // namespace tolvik::ui

/*
 * Opens the program's windows as local objects: each method constructs one, hands it the call's
 * arguments through DspSet, and destroys it on return. Since the opener passes itself along, a
 * window can open another through the same object, as the detail settings window does for the
 * output-folder window. Nothing a window held in its fields survives to the next opening.
 */
#include "ui/qt_window_opener.h"

#include <string>

#include "ui/account_window.h"
#include "ui/convert2_window.h"
#include "ui/convert_window.h"
#include "ui/ff1_window.h"
#include "ui/option_window.h"
#include "ui/oyubin_window.h"
#include "ui/replace_window.h"
#include "ui/result_window.h"
#include "ui/save_path_window.h"
#include "ui/syosai_window.h"
#include "ui/tokutei_window.h"

namespace tolvik::ui {

void QtWindowOpener::OpenSyosai(QWidget* parent) {
  TfrmSyosai frmSyosai(ws_, dialogs_, *this, parent);
  frmSyosai.DspSet();
}

void QtWindowOpener::OpenSavePath(QWidget* parent) {
  TfrmSavePath frmSavePath(ws_, dialogs_, *this, parent);
  frmSavePath.DspSet();
}

void QtWindowOpener::OpenOption(QWidget* parent, const std::u16string& shahoFile, const std::u16string& kokuhoFile) {
  TfrmOption frmOption(ws_, dialogs_, *this, parent);
  frmOption.DspSet(shahoFile, kokuhoFile);
}

void QtWindowOpener::OpenConvert(QWidget* parent) {
  TfrmConvert frmConvert(ws_, dialogs_, *this, parent);
  frmConvert.DspSet();
}

void QtWindowOpener::OpenConvert2(QWidget* parent) {
  TfrmConvert2 frmConvert2(ws_, dialogs_, *this, parent);
  frmConvert2.DspSet();
}

void QtWindowOpener::OpenFF1(QWidget* parent) {
  TfrmFF1MergeVCL2 frmFF1MergeVCL2(ws_, dialogs_, *this, parent);
  frmFF1MergeVCL2.DspSet();
}

void QtWindowOpener::OpenReplace(QWidget* parent, int mode, const std::u16string& shahoFile,
                                 const std::u16string& kokuhoFile) {
  TfrmReplace frmReplace(ws_, dialogs_, *this, parent);
  // The mode goes in with the files because the window lays itself out by it: mode 2 hides the
  // input box and works on these two files, while mode 1 leaves them unused.
  frmReplace.DspSet(mode, shahoFile, kokuhoFile);
}

void QtWindowOpener::OpenOYubin(QWidget* parent) {
  TfrmOYubin frmOYubin(ws_, dialogs_, *this, parent);
  frmOYubin.DspSet();
}

void QtWindowOpener::OpenTokutei(QWidget* parent) {
  TfrmTokutei frmTokutei(ws_, dialogs_, *this, parent);
  frmTokutei.DspSet();
}

void QtWindowOpener::OpenMsg(QWidget* parent, const std::u16string& message, const std::u16string& file1,
                             const std::u16string& file2, const RunAccount& account) {
  // Constructing the window reads the output folder setting, so a folder changed since the last
  // result applies here.
  TfrmMsg frmMsg(ws_, dialogs_, *this, parent);
  frmMsg.DspSet(message, file1, file2, account);
}

void QtWindowOpener::OpenAccount(QWidget* parent, const RunAccount& account) {
  // The result window calls this with itself as parent, so the details open above it.
  AccountWindow details(ws_, dialogs_, *this, parent);
  details.DspSet(account);
}

}  // namespace tolvik::ui

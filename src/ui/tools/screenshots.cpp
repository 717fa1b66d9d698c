// Renders every window of the desktop program, with a title bar drawn by the style, into PNG files
// for the manual and the README: tolvik-screenshots OUTPUT-FOLDER (on the offscreen platform).

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QImage>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QTemporaryDir>
#include <QTranslator>
#include <cstdio>

#include "core/files/atomic_file.h"
#include "core/run/messages.h"
#include "core/run/settings_keys.h"
#include "receipt/claim_tools.h"
#include "ui/convert2_window.h"
#include "ui/convert_window.h"
#include "ui/ff1_window.h"
#include "ui/main_window.h"
#include "ui/option_window.h"
#include "ui/oyubin_window.h"
#include "ui/qt_dialogs.h"
#include "ui/qt_translations.h"
#include "ui/qt_window_opener.h"
#include "ui/replace_window.h"
#include "ui/result_window.h"
#include "ui/save_path_window.h"
#include "ui/syosai_window.h"
#include "ui/tokutei_window.h"
#include "ui/window_look.h"

namespace {

using tolvik::ui::Q;

// The window as the user sees it: a frame, the title bar with its caption and close box, the client area.
QImage Picture(QWidget& window) {
  window.show();
  QApplication::processEvents();
  QStyle* style = window.style();
  QStyleOptionTitleBar bar;
  bar.initFrom(&window);
  bar.text = window.windowTitle();
  bar.titleBarFlags = Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
  bar.titleBarState = Qt::WindowActive;
  bar.subControls = QStyle::SC_TitleBarLabel | QStyle::SC_TitleBarCloseButton;
  bar.state |= QStyle::State_Active | QStyle::State_Window;
  bar.palette.setCurrentColorGroup(QPalette::Active);
  const int border = 1;
  const int titleHeight = style->pixelMetric(QStyle::PM_TitleBarHeight, &bar, &window);
  const QSize client = window.size();
  QImage image(client.width() + 2 * border, client.height() + titleHeight + 2 * border, QImage::Format_ARGB32);
  image.fill(window.palette().color(QPalette::Shadow));
  QPainter painter(&image);
  bar.rect = QRect(border, border, client.width(), titleHeight);
  bar.fontMetrics = QFontMetrics(window.font());
  painter.setFont(window.font());
  style->drawComplexControl(QStyle::CC_TitleBar, &bar, &painter, &window);
  window.render(&painter, QPoint(border, border + titleHeight));
  painter.end();
  window.hide();
  return image;
}

bool Save(QWidget& window, const QDir& folder, const char* name) {
  const QString file = folder.filePath(QString::fromLatin1(name) + QStringLiteral(".png"));
  if (!Picture(window).save(file)) {
    std::fprintf(stderr, "cannot write %s\n", file.toLocal8Bit().constData());
    return false;
  }
  std::printf("%s\n", file.toLocal8Bit().constData());
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: tolvik-screenshots OUTPUT-FOLDER\n");
    return 2;
  }
  QTranslator qtTexts;
  if (tolvik::ui::LoadQtJapanese(qtTexts)) QApplication::installTranslator(&qtTexts);
  QDir folder(QString::fromLocal8Bit(argv[1]));
  if (!folder.mkpath(QStringLiteral("."))) return 2;

  QTemporaryDir program;
  // A fixed today, so that the year and month boxes look the same in every rendering.
  const tolvik::Workspace ws =
      tolvik::Workspace::InFolder(tolvik::ToPath(tolvik::ui::U(program.path())), tolvik::Date{2026, 12, 20});
  tolvik::ui::QtDialogs dialogs(ws);
  tolvik::ui::QtWindowOpener opener(ws, dialogs);
  const std::u16string savefdr = u"C:\\Users\\clinic\\Documents\\提出";
  bool ok = true;

  {
    tolvik::ui::TfrmMain frmMain(ws, dialogs, opener);
    ok &= Save(frmMain, folder, "main");
    frmMain.findChild<QLineEdit*>(QStringLiteral("Edit1"))->setText(Q(u"C:\\レセ電\\202607\\RECEIPTC_1.UKE"));
    frmMain.findChild<QLineEdit*>(QStringLiteral("Edit2"))->setText(Q(u"C:\\レセ電\\202607\\RECEIPTC_2.UKE"));
    frmMain.findChild<QComboBox*>(QStringLiteral("ComboBox1"))->setCurrentIndex(1);
    frmMain.findChild<QLineEdit*>(QStringLiteral("Edit4"))->setText(QStringLiteral("1"));
    frmMain.findChild<QLineEdit*>(QStringLiteral("Edit5"))->setText(QStringLiteral("5"));
    ok &= Save(frmMain, folder, "main_positions");
  }
  {
    // The main window as a drop of the month's two claim files leaves it (paths as a clinic's PC shows them).
    tolvik::ui::TfrmMain frmMain(ws, dialogs, opener);
    frmMain.findChild<QLineEdit*>(QStringLiteral("Edit1"))->setText(Q(u"C:\\レセ電\\202608\\RECEIPTC_1.UKE"));
    frmMain.findChild<QLineEdit*>(QStringLiteral("Edit2"))->setText(Q(u"C:\\レセ電\\202608\\RECEIPTC_2.UKE"));
    ok &= Save(frmMain, folder, "main_dropped");
  }
  {
    tolvik::ui::TfrmMsg frmMsg(ws, dialogs);
    frmMsg.gstMsg = tolvik::receipt::kBranchRemovedMessage;
    ok &= Save(frmMsg, folder, "result");
  }
  {
    tolvik::ui::TfrmSyosai frmSyosai(ws, dialogs, opener);
    ok &= Save(frmSyosai, folder, "syosai");
  }
  {
    tolvik::ui::TfrmOption frmOption(ws, dialogs, opener);
    ok &= Save(frmOption, folder, "option");
  }
  {
    tolvik::ui::TfrmConvert frmConvert(ws, dialogs);
    ok &= Save(frmConvert, folder, "convert");
  }
  {
    tolvik::ui::TfrmConvert2 frmConvert2(ws, dialogs);
    ok &= Save(frmConvert2, folder, "convert2");
  }
  {
    tolvik::ui::TfrmFF1MergeVCL2 frmFF1(ws, dialogs);
    frmFF1.findChild<QLineEdit*>(QStringLiteral("Edit3"))->setText(QStringLiteral("202404"));
    frmFF1.findChild<QLineEdit*>(QStringLiteral("Edit4"))->setText(Q(u"C:\\電カル連携\\前回分.csv"));
    ok &= Save(frmFF1, folder, "ff1");
  }
  for (int mode : {1, 2}) {
    tolvik::ui::TfrmReplace frmReplace(ws, dialogs);
    frmReplace.minKbn = mode;
    ok &= Save(frmReplace, folder, mode == 1 ? "replace" : "replace2");
  }
  {
    tolvik::ui::TfrmOYubin frmOYubin(ws, dialogs);
    frmOYubin.show();  // its starting state first; then the files as chosen
    frmOYubin.findChild<QLineEdit*>(QStringLiteral("Edit1"))->setText(Q(u"C:\\外来様式１\\中間ファイル.tsv"));
    frmOYubin.findChild<QLineEdit*>(QStringLiteral("Edit2"))->setText(Q(u"C:\\外来様式１\\変換定義.csv"));
    ok &= Save(frmOYubin, folder, "oyubin");
  }
  {
    tolvik::ui::TfrmTokutei frmTokutei(ws, dialogs);
    frmTokutei.show();
    frmTokutei.findChild<QLineEdit*>(QStringLiteral("Edit2"))->setText(Q(u"C:\\特定健診\\追加レセ電連携.csv"));
    frmTokutei.findChild<QLineEdit*>(QStringLiteral("Edit1"))->setText(Q(u"C:\\特定健診\\受診年月.csv"));
    ok &= Save(frmTokutei, folder, "tokutei");
  }
  {
    tolvik::ui::TfrmSavePath frmSavePath(ws, dialogs);
    ok &= Save(frmSavePath, folder, "savepath_downloads");
  }
  tolvik::settings::SetSaveFolder(ws, savefdr);
  {
    tolvik::ui::TfrmSavePath frmSavePath(ws, dialogs);
    ok &= Save(frmSavePath, folder, "savepath_folder");
  }
  {
    tolvik::ui::TfrmMsg frmMsg(ws, dialogs);
    frmMsg.gstMsg = tolvik::receipt::kAnonymizedMessage;
    ok &= Save(frmMsg, folder, "result_save");
  }
  {
    QMessageBox confirm(QMessageBox::Question, Q(u"確認"), Q(u"新しいレセ電ファイルを選択しますか？"),
                        QMessageBox::Yes | QMessageBox::No);
    confirm.setFont(tolvik::ui::WindowFont(QStringLiteral("Segoe UI"), 9));
    ok &= Save(confirm, folder, "confirm");
    QMessageBox warning(QMessageBox::Warning, Q(u"警告"), Q(tolvik::kNotKokuhoFile), QMessageBox::Ok);
    warning.setFont(tolvik::ui::WindowFont(QStringLiteral("Segoe UI"), 9));
    ok &= Save(warning, folder, "warning");
  }
  {
    // The file dialog of "ファイル選択", in Qt's Japanese texts, over a folder of claim files, with
    // sizes and dates as a Japanese Windows shows them.
    QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
    QDir claims(program.path());
    claims.mkpath(Q(u"レセ電"));
    for (const char16_t* name : {u"RECEIPTC_1.UKE", u"RECEIPTC_2.UKE"})
      tolvik::WriteFileAtomically(tolvik::ToPath(tolvik::ui::U(claims.filePath(Q(u"レセ電/") + Q(name)))), "IR\r\n");
    QFileDialog open(nullptr, QString(), claims.filePath(Q(u"レセ電")));
    open.setOption(QFileDialog::DontUseNativeDialog);
    open.setFont(tolvik::ui::WindowFont(QStringLiteral("Segoe UI"), 9));
    open.resize(620, 380);
    ok &= Save(open, folder, "file_dialog");
  }
  return ok ? 0 : 1;
}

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
#include <functional>
#include <memory>
#include <string_view>

#include "core/files/atomic_file.h"
#include "core/run/messages.h"
#include "core/run/settings_keys.h"
#include "receipt/claim_tools.h"
#include "ui/account_window.h"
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

// What every scene works in: a program folder of its own with a fixed today, so that the year and
// month boxes look the same in every rendering, and the real dialogs and windows.
struct Stage {
  QTemporaryDir program;
  tolvik::Workspace ws =
      tolvik::Workspace::InFolder(tolvik::ToPath(tolvik::ui::U(program.path())), tolvik::Date{2026, 12, 20});
  tolvik::ui::QtDialogs dialogs;
  tolvik::ui::QtWindowOpener windows{ws, dialogs};

  // The output folder as a clinic sets it, or none.
  void SetOutputFolder(bool set) const {
    tolvik::settings::SetSaveFolder(ws, set ? u"C:\\Users\\clinic\\Documents\\提出" : u"");
  }
};

template <class Window>
std::unique_ptr<Window> Open(Stage& stage) {
  return std::make_unique<Window>(stage.ws, stage.dialogs, stage.windows);
}
// A window in the state it opens in.
template <class Window>
std::unique_ptr<QWidget> AsOpened(Stage& stage) {
  return Open<Window>(stage);
}

template <class Window>
void SetText(Window& window, const char* box, std::u16string_view text) {
  window.template findChild<QLineEdit*>(QString::fromLatin1(box))->setText(Q(text));
}

std::unique_ptr<QWidget> ResultWindow(Stage& stage, bool outputFolder, const char16_t* message,
                                      tolvik::RunAccount account = {}) {
  stage.SetOutputFolder(outputFolder);
  auto frm = Open<tolvik::ui::TfrmMsg>(stage);
  frm->gstMsg = message;
  frm->account = std::move(account);
  return frm;
}

// What a replacement of carte numbers in an export file tells of itself, a list behind one fact.
tolvik::RunAccount ReplaceAccount() {
  return {{u"読み込んだ変更定義: 1,302件", {}},
          {u"書き出した行: 1,284件", {}},
          {u"カルテ番号を置き換えた行: 1,270件", {}},
          {u"定義のないカルテ番号: 3件", {u"0000001234", u"0000005678", u"0000012001"}}};
}

std::unique_ptr<QWidget> MessageBox(QMessageBox::Icon icon, const char16_t* title, std::u16string_view text,
                                    QMessageBox::StandardButtons buttons) {
  auto box = std::make_unique<QMessageBox>(icon, Q(title), Q(text), buttons);
  box->setFont(tolvik::ui::WindowFont(QStringLiteral("Segoe UI"), 9));
  return box;
}

// One picture: its file name and the window in the state it shows.
struct Scene {
  const char* name;
  std::function<std::unique_ptr<QWidget>(Stage&)> make;
};

const Scene kScenes[] = {
    {"main", AsOpened<tolvik::ui::TfrmMain>},
    {"main_positions",
     [](Stage& s) -> std::unique_ptr<QWidget> {
       auto frm = Open<tolvik::ui::TfrmMain>(s);
       SetText(*frm, "Edit1", u"C:\\レセ電\\202607\\RECEIPTC_1.UKE");
       SetText(*frm, "Edit2", u"C:\\レセ電\\202607\\RECEIPTC_2.UKE");
       frm->findChild<QComboBox*>(QStringLiteral("ComboBox1"))->setCurrentIndex(1);
       SetText(*frm, "Edit4", u"1");
       SetText(*frm, "Edit5", u"5");
       return frm;
     }},
    // The main window as a drop of the month's two claim files leaves it (paths as a clinic's PC shows them).
    {"main_dropped",
     [](Stage& s) -> std::unique_ptr<QWidget> {
       auto frm = Open<tolvik::ui::TfrmMain>(s);
       SetText(*frm, "Edit1", u"C:\\レセ電\\202608\\RECEIPTC_1.UKE");
       SetText(*frm, "Edit2", u"C:\\レセ電\\202608\\RECEIPTC_2.UKE");
       return frm;
     }},
    {"result", [](Stage& s) { return ResultWindow(s, false, tolvik::receipt::kBranchRemovedMessage); }},
    {"result_save", [](Stage& s) { return ResultWindow(s, true, tolvik::receipt::kAnonymizedMessage); }},
    {"result_account",
     [](Stage& s) { return ResultWindow(s, false, u"kenshinR.txtが作成されました", ReplaceAccount()); }},
    {"account_details",
     [](Stage& s) -> std::unique_ptr<QWidget> {
       auto frm = Open<tolvik::ui::AccountWindow>(s);
       frm->account = ReplaceAccount();
       return frm;
     }},
    {"syosai", AsOpened<tolvik::ui::TfrmSyosai>},
    {"option", AsOpened<tolvik::ui::TfrmOption>},
    {"convert", AsOpened<tolvik::ui::TfrmConvert>},
    {"convert2", AsOpened<tolvik::ui::TfrmConvert2>},
    {"ff1",
     [](Stage& s) -> std::unique_ptr<QWidget> {
       auto frm = Open<tolvik::ui::TfrmFF1MergeVCL2>(s);
       frm->show();  // opened, then typed into
       SetText(*frm, "Edit3", u"202404");
       SetText(*frm, "Edit4", u"C:\\電カル連携\\前回分.csv");
       return frm;
     }},
    {"replace",
     [](Stage& s) -> std::unique_ptr<QWidget> {
       auto frm = Open<tolvik::ui::TfrmReplace>(s);
       frm->minKbn = 1;
       return frm;
     }},
    {"replace2",
     [](Stage& s) -> std::unique_ptr<QWidget> {
       auto frm = Open<tolvik::ui::TfrmReplace>(s);
       frm->minKbn = 2;
       return frm;
     }},
    {"oyubin",
     [](Stage& s) -> std::unique_ptr<QWidget> {
       auto frm = Open<tolvik::ui::TfrmOYubin>(s);
       frm->show();  // its starting state first; then the files as chosen
       SetText(*frm, "Edit1", u"C:\\外来様式１\\中間ファイル.tsv");
       SetText(*frm, "Edit2", u"C:\\外来様式１\\変換定義.csv");
       return frm;
     }},
    {"tokutei",
     [](Stage& s) -> std::unique_ptr<QWidget> {
       auto frm = Open<tolvik::ui::TfrmTokutei>(s);
       frm->show();
       SetText(*frm, "Edit2", u"C:\\特定健診\\追加レセ電連携.csv");
       SetText(*frm, "Edit1", u"C:\\特定健診\\受診年月.csv");
       return frm;
     }},
    {"savepath_downloads",
     [](Stage& s) -> std::unique_ptr<QWidget> {
       s.SetOutputFolder(false);
       return Open<tolvik::ui::TfrmSavePath>(s);
     }},
    {"savepath_folder",
     [](Stage& s) -> std::unique_ptr<QWidget> {
       s.SetOutputFolder(true);
       return Open<tolvik::ui::TfrmSavePath>(s);
     }},
    {"confirm",
     [](Stage&) {
       return MessageBox(QMessageBox::Question, u"確認", u"新しいレセ電ファイルを選択しますか？",
                         QMessageBox::Yes | QMessageBox::No);
     }},
    {"warning",
     [](Stage&) { return MessageBox(QMessageBox::Warning, u"警告", tolvik::kNotKokuhoFile, QMessageBox::Ok); }},
    // The file dialog of "ファイル選択", in Qt's Japanese texts, over a folder of claim files, with
    // sizes and dates as a Japanese Windows shows them.
    {"file_dialog",
     [](Stage& s) -> std::unique_ptr<QWidget> {
       QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
       QDir claims(s.program.path());
       claims.mkpath(Q(u"レセ電"));
       for (const char16_t* name : {u"RECEIPTC_1.UKE", u"RECEIPTC_2.UKE"})
         tolvik::WriteFileAtomically(tolvik::ToPath(tolvik::ui::U(claims.filePath(Q(u"レセ電/") + Q(name)))), "IR\r\n");
       auto open = std::make_unique<QFileDialog>(nullptr, QString(), claims.filePath(Q(u"レセ電")));
       open->setOption(QFileDialog::DontUseNativeDialog);
       open->setFont(tolvik::ui::WindowFont(QStringLiteral("Segoe UI"), 9));
       open->resize(620, 380);
       return open;
     }},
};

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

  bool ok = true;
  for (const Scene& scene : kScenes) {
    Stage stage;
    const std::unique_ptr<QWidget> window = scene.make(stage);
    ok &= Save(*window, folder, scene.name);
  }
  return ok ? 0 : 1;
}

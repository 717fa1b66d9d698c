#include "ui/replace_window.h"

#include <QCheckBox>
#include <QPushButton>
#include <optional>

#include "core/files/input_path.h"
#include "core/files/text_file.h"
#include "core/run/messages.h"
#include "core/run/settings_keys.h"
#include "core/text/text.h"
#include "replace/replace_run.h"
#include "ui/last_folder.h"
#include "ui_replace_window.h"

namespace tolvik::ui {

namespace {

constexpr char16_t kChooseInput[] = u"変換前ファイルを選択します";
constexpr char16_t kChooseDefinitions[] = u"変換定義ファイルファイルを選択します";
constexpr char16_t kNotDefinitionFile[] = u"変換定義ファイルではありません。";
constexpr char16_t kPickFolder[] = u"フォルダを指定してＯＫをクリックしてください";
constexpr char16_t kNoFolder[] = u"ファイルを選択します";

// The light test of a chosen file: it is taken when the whole-file loader gives it a line. Only the
// first line is read; the run reads the file again from its path.
bool HasLine(const std::filesystem::path& file) {
  return !ReadLeadingLinesByBom(file, 1).empty();
}

}  // namespace

TfrmReplace::TfrmReplace(const Workspace& ws, Dialogs& dialogs, QWidget* parent) : ToolWindow(ws, dialogs, parent) {
  connect(ui_->Button1, &QPushButton::clicked, this, &TfrmReplace::Button1Click);
  connect(ui_->Button2, &QPushButton::clicked, this, &TfrmReplace::Button2Click);
  connect(ui_->Button3, &QPushButton::clicked, this, &TfrmReplace::Button3Click);
  connect(ui_->Button4, &QPushButton::clicked, this, &TfrmReplace::Button4Click);
  // A file dropped on a box is that box's step of its button: in mode 1 the input or the definition
  // file alone, in mode 2 the definition button with its test of the claim files.
  AcceptFileDrops(ui_->Edit1, FileKind::FfFile, [this] { Guarded(dialogs_, this, [&] { ChooseInputFile(); }); });
  AcceptFileDrops(ui_->Edit3, FileKind::DefinitionFile, [this] {
    if (minKbn == 2)
      ui_->Button4->click();
    else
      Guarded(dialogs_, this, [&] { ChooseDefinitionFile(); });
  });
}

TfrmReplace::~TfrmReplace() = default;

bool TfrmReplace::DspSet(int pinKbn, const std::u16string& pstFile, const std::u16string& pstFile2) {
  minKbn = pinKbn;
  mstFile1 = pstFile;
  mstFile2 = pstFile2;
  return ToolDialog::DspSet();
}

void TfrmReplace::FormShow() {
  InitSet();
  table_ = {};
  inputHasLine_ = false;
  definitionsHaveLine_ = false;
}

void TfrmReplace::InitSet() {
  for (QLineEdit* box : {ui_->Edit1, ui_->Edit3, ui_->Edit2, ui_->Edit4}) box->clear();
  ui_->Button4->hide();
  ui_->Button2->show();
  ui_->CheckBox1->setChecked(true);
  if (minKbn == 2) {
    setWindowTitle(QStringLiteral("リプレース２"));
    ui_->Button2->hide();
    ui_->Button4->show();
    ui_->Edit1->hide();
    ui_->Label2->hide();
  }
}

// The definition file's choice, shared by both modes: the prompt, the dialog, the test for a line.
void TfrmReplace::ChooseDefinitionFile() {
  if (std::optional<std::filesystem::path> file = ChooseFile(kChooseDefinitions, FileKind::DefinitionFile)) {
    definitionsHaveLine_ = HasLine(*file);
    if (definitionsHaveLine_) ui_->Edit3->setText(Q(FromPath(*file)));
  }
  if (!definitionsHaveLine_) dialogs_.Warning(this, kNotDefinitionFile);
}

void TfrmReplace::ChooseInputFile() {
  if (std::optional<std::filesystem::path> file = ChooseFile(kChooseInput, FileKind::FfFile)) {
    inputHasLine_ = HasLine(*file);
    if (inputHasLine_) ui_->Edit1->setText(Q(FromPath(*file)));
  }
  if (!inputHasLine_) dialogs_.Warning(this, kNotFfFile);
}

void TfrmReplace::Button2Click() {
  Guarded(dialogs_, this, [&] {
    ChooseInputFile();
    ChooseDefinitionFile();
  });
}

void TfrmReplace::Button4Click() {
  Guarded(dialogs_, this, [&] {
    if (std::optional<std::u16string> warning = replace::CheckClaimSelection(mstFile1, mstFile2)) {
      dialogs_.Warning(this, *warning);
      return;
    }
    ChooseDefinitionFile();
  });
}

// Each step's outcome is shown as soon as the step ends, the result window modally, so the 国保
// file runs only after the 社保 file's result window was closed. The wait cursor is up while a
// step works and never over a box.
void TfrmReplace::Button1Click() {
  const std::filesystem::path definitions = Box(ui_->Edit3).Path();
  const std::filesystem::path input = Box(ui_->Edit1).Path();
  Guarded(dialogs_, this, [&] {
    std::optional<WaitCursor> wait(std::in_place);
    const replace::StepReporter report = [&](const ToolRun& step) {
      wait.reset();
      Present(dialogs_, this, step);
      wait.emplace();
    };
    if (minKbn == 2)
      replace::RunReplace2(ws_, definitions, PathBox(mstFile1).Path(), PathBox(mstFile2).Path(), table_, report);
    else
      replace::RunReplace(ws_, definitions, input, table_, report);
  });
  // What the run leaves for the choice tests: the table it read and, in mode 1, the input it loaded.
  ui_->Edit4->setText(QString::number(table_.size()));
  definitionsHaveLine_ = !table_.empty();
  std::error_code ec;
  if (minKbn != 2 && InputExists(definitions, InputKind::FileOrFolder) && std::filesystem::is_regular_file(input, ec))
    Guarded(dialogs_, this, [&] { inputHasLine_ = HasLine(input); });
}

void TfrmReplace::Button3Click() {
  Guarded(dialogs_, this, [&] {
    std::optional<std::filesystem::path> folder =
        dialogs_.PickFolder(this, kPickFolder, LastFolder(ws_, FileKind::FfFile));
    if (!folder) {
      dialogs_.Warning(this, kNoFolder);
      return;
    }
    RememberFolder(ws_, FileKind::FfFile, *folder);
    ui_->Edit1->setText(Q(FromPath(*folder) + static_cast<char16_t>(std::filesystem::path::preferred_separator)));
    settings::SetReplaceSourceFolder(ws_, Trim(U(ui_->Edit1->text())));
  });
}

}  // namespace tolvik::ui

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

TfrmReplace::TfrmReplace(const Workspace& ws, Dialogs& dialogs, WindowOpener& windows, QWidget* parent)
    : ToolWindow(ws, dialogs, windows, parent) {
  OnClick(ui_->Button1, &TfrmReplace::Button1Click);
  OnClick(ui_->Button2, &TfrmReplace::Button2Click);
  OnClick(ui_->Button3, &TfrmReplace::Button3Click);
  OnClick(ui_->Button4, &TfrmReplace::Button4Click);
  // A file dropped on a box is that box's step of its button: in mode 1 the input or the definition
  // file alone, in mode 2 the definition file after the test of the claim files.
  AcceptFileDrops(ui_->Edit1, FileKind::FfFile, [this](const std::filesystem::path& file) { TakeInputFile(file); });
  AcceptFileDrops(ui_->Edit3, FileKind::DefinitionFile, [this](const std::filesystem::path& file) {
    if (minKbn != 2 || ClaimFilesChosen()) TakeDefinitionFile(file);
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
  TakeDefinitionFile(ChooseFile(dialogs_, this, ws_, kChooseDefinitions, FileKind::DefinitionFile));
}

void TfrmReplace::TakeDefinitionFile(const std::optional<std::filesystem::path>& file) {
  if (file) {
    definitionsHaveLine_ = HasLine(*file);
    if (definitionsHaveLine_) ui_->Edit3->setText(Q(FromPath(*file)));
  }
  if (!definitionsHaveLine_) dialogs_.Warning(this, kNotDefinitionFile);
}

void TfrmReplace::ChooseInputFile() {
  TakeInputFile(ChooseFile(dialogs_, this, ws_, kChooseSourcePrompt, FileKind::FfFile));
}

void TfrmReplace::TakeInputFile(const std::optional<std::filesystem::path>& file) {
  if (file) {
    inputHasLine_ = HasLine(*file);
    if (inputHasLine_) ui_->Edit1->setText(Q(FromPath(*file)));
  }
  if (!inputHasLine_) dialogs_.Warning(this, kNotFfFile);
}

void TfrmReplace::Button2Click() {
  ChooseInputFile();
  ChooseDefinitionFile();
}

bool TfrmReplace::ClaimFilesChosen() {
  if (std::optional<std::u16string> warning = replace::CheckClaimSelection(mstFile1, mstFile2)) {
    dialogs_.Warning(this, *warning);
    return false;
  }
  return true;
}

void TfrmReplace::Button4Click() {
  if (ClaimFilesChosen()) ChooseDefinitionFile();
}

// Each step's outcome is shown as soon as the step ends, the result window modally, so the 国保
// file runs only after the 社保 file's result window was closed.
void TfrmReplace::Button1Click() {
  const std::filesystem::path definitions = Box(ui_->Edit3).Path();
  const std::filesystem::path input = Box(ui_->Edit1).Path();
  Run([&](const StepReport& report) {
    if (minKbn == 2)
      replace::RunReplace2(ws_, definitions, PathBox(mstFile1).Path(), PathBox(mstFile2).Path(), table_, report);
    else
      replace::RunReplace(ws_, definitions, input, table_, report);
  });
  // What the run leaves for the choice tests: the table it read and, in mode 1, the input it loaded.
  ui_->Edit4->setText(QString::number(table_.mlsList.size()));
  definitionsHaveLine_ = !table_.mlsList.empty();
  std::error_code ec;
  if (minKbn != 2 && InputExists(definitions, InputKind::FileOrFolder) && std::filesystem::is_regular_file(input, ec))
    inputHasLine_ = HasLine(input);
}

void TfrmReplace::Button3Click() {
  std::optional<std::filesystem::path> folder =
      dialogs_.PickFolder(this, kPickFolder, LastFolder(ws_, FileKind::FfFile));
  if (!folder) {
    dialogs_.Warning(this, kNoFolder);
    return;
  }
  RememberFolder(ws_, FileKind::FfFile, *folder);
  ui_->Edit1->setText(Q(FromPath(*folder) + static_cast<char16_t>(std::filesystem::path::preferred_separator)));
  settings::SetReplaceSourceFolder(ws_, Trim(U(ui_->Edit1->text())));
}

}  // namespace tolvik::ui

/*
 * Collects an input file, a definition file and a target month and hands them to
 * postcode::Execute. An input picked in the dialog or dropped on its box goes through
 * TakeInputFile, where ChooseInput recognises its kind. ApplyChoice then shows the result and
 * records the path it belongs to. A run can recognise the input itself, and its finding goes
 * through the same ApplyChoice before the outcome is reported.
 */
#include "ui/oyubin_window.h"

#include "ui/target_month_boxes.h"
#include "ui_oyubin_window.h"

namespace tolvik::ui {

namespace postcode = lists::postcode;

TfrmOYubin::TfrmOYubin(const Workspace& ws, Dialogs& dialogs, WindowOpener& windows, QWidget* parent)
    : ToolWindow(ws, dialogs, windows, parent) {
  PrepareTargetMonthBoxes(ui_->ComboBox1, ui_->ComboBox2);
  OnClick(ui_->Button1, &TfrmOYubin::Button1Click);
  OnClick(ui_->Button2, &TfrmOYubin::Button2Click);
  OnClick(ui_->Button3, &TfrmOYubin::Button3Click);
  AcceptFileDrops(ui_->Edit1, FileKind::ListFile, [this](const std::filesystem::path& file) { TakeInputFile(file); });
  AcceptFileDrops(ui_->Edit2, FileKind::DefinitionFile,
                  [this](const std::filesystem::path& file) { TakeDefinitionFile(file); });
}

TfrmOYubin::~TfrmOYubin() = default;

void TfrmOYubin::FormShow() {
  InitSet();
}

void TfrmOYubin::InitSet() {
  for (QLineEdit* box : {ui_->Edit1, ui_->Edit2, ui_->Edit3}) box->clear();
  // Cleared together with the input and kind boxes, so no earlier path still counts as recognised.
  recognised_.clear();
  FillTargetMonthBoxes(ui_->ComboBox1, ui_->ComboBox2, ws_.Today());
}

void TfrmOYubin::EnableDefinition(bool enabled) {
  for (QWidget* w : std::initializer_list<QWidget*>{ui_->Button3, ui_->Edit2, ui_->Label1}) w->setEnabled(enabled);
}

void TfrmOYubin::ApplyChoice(const postcode::ChosenInput& choice) {
  ui_->Edit3->setText(Q(choice.kind));
  if (choice.kind == postcode::kCsvKind) EnableDefinition(false);
  if (choice.kind == postcode::kTsvKind) EnableDefinition(true);
  ui_->Edit1->setText(Q(choice.path));
  // Later changes to the text of the input box do not reach this copy; the run gets both and can
  // tell them apart.
  recognised_ = choice.path;
}

// 変換実行
void TfrmOYubin::Button1Click() {
  postcode::Form form;
  form.year = U(ui_->ComboBox1->currentText());
  form.month = U(ui_->ComboBox2->currentText());
  form.kind = U(ui_->Edit3->text());
  form.input = Box(ui_->Edit1);
  form.definitions = Box(ui_->Edit2);
  form.recognised = recognised_;
  Run([&](const StepReport& report) {
    const postcode::Execution execution = postcode::Execute(ws_, form);
    // The boxes say what the run recognised before its outcome shows; a CSV run gives the definition
    // file's controls back, whatever its outcome.
    if (execution.recognised) ApplyChoice(*execution.recognised);
    // This has to follow ApplyChoice, which switches the same controls off for a CSV input; in the
    // reverse order they would stay off after the run.
    if (execution.kind == postcode::kCsvKind) EnableDefinition(true);
    report(execution.run);
  });
}

// OUTPUT・中間ファイル選択
void TfrmOYubin::Button2Click() {
  TakeInputFile(ChooseFile(dialogs_, this, ws_, postcode::kChooseInputPrompt, FileKind::ListFile));
}

void TfrmOYubin::TakeInputFile(const std::optional<std::filesystem::path>& file) {
  // A cancelled dialog arrives as nullopt and is passed on as an empty path, so ChooseInput
  // decides what that means.
  Choice<postcode::ChosenInput> choice = postcode::ChooseInput(file ? FromPath(*file) : std::u16string());
  if (choice.refused()) {
    dialogs_.Warning(this, choice.warning());
    // Leaving before ApplyChoice keeps the previous path, kind and recognised path together.
    return;
  }
  ApplyChoice(*choice);
}

// 変換定義ファイル選択: no prompt, and the file is not looked at until the run.
void TfrmOYubin::Button3Click() {
  if (std::optional<std::filesystem::path> file = OpenFile(dialogs_, this, ws_, FileKind::DefinitionFile))
    TakeDefinitionFile(*file);
}

void TfrmOYubin::TakeDefinitionFile(const std::filesystem::path& file) {
  ui_->Edit2->setText(Q(FromPath(file)));
}

}  // namespace tolvik::ui

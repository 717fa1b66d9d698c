#include "ui/oyubin_window.h"

#include "ui/target_month_boxes.h"
#include "ui_oyubin_window.h"

namespace tolvik::ui {

namespace postcode = lists::postcode;

TfrmOYubin::TfrmOYubin(const Workspace& ws, Dialogs& dialogs, QWidget* parent) : ToolWindow(ws, dialogs, parent) {
  PrepareTargetMonthBoxes(ui_->ComboBox1, ui_->ComboBox2);
  connect(ui_->Button1, &QPushButton::clicked, this, &TfrmOYubin::Button1Click);
  connect(ui_->Button2, &QPushButton::clicked, this, &TfrmOYubin::Button2Click);
  connect(ui_->Button3, &QPushButton::clicked, this, &TfrmOYubin::Button3Click);
  AcceptFileDrops(ui_->Edit1, FileKind::ListFile, ui_->Button2);
  AcceptFileDrops(ui_->Edit2, FileKind::DefinitionFile, ui_->Button3);
}

TfrmOYubin::~TfrmOYubin() = default;

void TfrmOYubin::FormShow() {
  InitSet();
}

void TfrmOYubin::InitSet() {
  for (QLineEdit* box : {ui_->Edit1, ui_->Edit2, ui_->Edit3}) box->clear();
  mstRecognised.clear();
  FillTargetMonthBoxes(ui_->ComboBox1, ui_->ComboBox2, ws_.Today());
}

void TfrmOYubin::EnableDefinition(bool enabled) {
  for (QWidget* w : std::initializer_list<QWidget*>{ui_->Button3, ui_->Edit2, ui_->Label1}) w->setEnabled(enabled);
}

void TfrmOYubin::ApplyChoice(const postcode::ChosenInput& choice) {
  ui_->Edit3->setText(Q(choice.kind));
  if (choice.definitionEnabled) EnableDefinition(*choice.definitionEnabled);
  ui_->Edit1->setText(Q(choice.path));
  mstRecognised = choice.path;
}

// 変換実行
void TfrmOYubin::Button1Click() {
  postcode::Form form;
  form.year = U(ui_->ComboBox1->currentText());
  form.month = U(ui_->ComboBox2->currentText());
  form.kind = U(ui_->Edit3->text());
  form.input = Box(ui_->Edit1);
  form.definitions = Box(ui_->Edit2);
  form.recognised = mstRecognised;
  Run([&] {
    postcode::Execution execution = postcode::Execute(ws_, form);
    if (execution.recognised) ApplyChoice(*execution.recognised);
    if (execution.enableDefinition) EnableDefinition(true);
    // An input of neither kind: nothing happens (the run's outcome is Quiet).
    return execution.run;
  });
}

// OUTPUT・中間ファイル選択
void TfrmOYubin::Button2Click() {
  Guarded(dialogs_, this, [&] {
    std::optional<std::filesystem::path> file = ChooseFile(postcode::kChooseInputPrompt, FileKind::ListFile);
    Run([&] {
      Choice<postcode::ChosenInput> choice = postcode::ChooseInput(file ? FromPath(*file) : std::u16string());
      if (choice.refused()) return ToolRun::Warning(choice.warning());
      ApplyChoice(*choice);
      return ToolRun{};
    });
  });
}

// 変換定義ファイル選択: no prompt, and the file is not looked at until the run.
void TfrmOYubin::Button3Click() {
  Guarded(dialogs_, this, [&] {
    if (std::optional<std::filesystem::path> file = OpenFile(FileKind::DefinitionFile))
      ui_->Edit2->setText(Q(FromPath(*file)));
  });
}

}  // namespace tolvik::ui

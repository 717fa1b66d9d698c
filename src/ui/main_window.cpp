#include "ui/main_window.h"

#include <QCloseEvent>
#include <QLineEdit>

#include "core/run/messages.h"
#include "core/run/settings_keys.h"
#include "core/text/text.h"
#include "ui/accessibility.h"
#include "ui/claim_pair_result.h"
#include "ui/last_folder.h"
#include "ui/tool_window.h"
#include "ui_main_window.h"

namespace tolvik::ui {

namespace {

constexpr char16_t kManualName[] = u"manual.html";
constexpr char16_t kShahoPrompt[] = u"社保のレセ電データファイルを選択します";
constexpr char16_t kKokuhoPrompt[] = u"国保のレセ電データファイルを選択します";
constexpr char16_t kDropTooManyClaims[] = u"レセ電データファイルは社保と国保の２つまでドロップできます。";

}  // namespace

TfrmMain::TfrmMain(const Workspace& ws, Dialogs& dialogs, WindowOpener& windows, QWidget* parent)
    : QWidget(parent), ws_(ws), dialogs_(dialogs), windows_(windows), ui_(std::make_unique<Ui::TfrmMain>()) {
  InstallAccessibleInterfaces();  // before the layout's controls exist
  ui_->setupUi(this);
  SetUpWindow(this, ToolLook());
  // The mode box is a list of fixed captions: typing in it is not Japanese text entry.
  ui_->ComboBox1->setAttribute(Qt::WA_InputMethodEnabled, false);
  ui_->ComboBox1->lineEdit()->setAttribute(Qt::WA_InputMethodEnabled, false);
  // What is typed stays as typed (no completion): it selects the mode it names exactly, or none.
  ui_->ComboBox1->setCompleter(nullptr);

  OnClick(dialogs_, this, ui_->Button1, &TfrmMain::Button1Click);
  OnClick(dialogs_, this, ui_->Button2, &TfrmMain::Button2Click);
  OnClick(dialogs_, this, ui_->Button3, &TfrmMain::Button3Click);
  OnClick(dialogs_, this, ui_->Button4, &TfrmMain::Button4Click);
  OnClick(dialogs_, this, ui_->Button5, &TfrmMain::Button5Click);
  OnClick(dialogs_, this, ui_->Button6, &TfrmMain::Button6Click);
  connect(ui_->ComboBox1, &QComboBox::currentIndexChanged, this, &TfrmMain::ComboBox1Change);
  connect(ui_->ComboBox1->lineEdit(), &QLineEdit::textEdited, this, &TfrmMain::ComboBox1Edited);

  // One file dropped on a path box is that box's step of the selection; two claim files dropped on
  // a box or anywhere else on the window go to the boxes of their kinds.
  AcceptDrops(
      ui_->Edit1, [](const Dropped&) { return true; },
      [this](const Dropped& entries) { DropClaimFiles(entries, ShahoStep()); });
  AcceptDrops(
      ui_->Edit2, [](const Dropped&) { return true; },
      [this](const Dropped& entries) { DropClaimFiles(entries, KokuhoStep()); });
  AcceptDrops(
      this, [](const Dropped& entries) { return entries.size() >= 2; },
      [this](const Dropped& entries) { DropClaimFiles(entries, std::nullopt); });

  InitSet();
}

TfrmMain::~TfrmMain() = default;

void TfrmMain::InitSet() {
  for (QLineEdit* box : {ui_->Edit1, ui_->Edit2, ui_->Edit4, ui_->Edit5}) box->clear();
  for (QWidget* w : std::initializer_list<QWidget*>{ui_->Edit4, ui_->Edit5, ui_->Label4, ui_->Label5}) w->hide();
  int index = settings::BranchModeIndex(ws_);
  if (index < 0 || index >= ui_->ComboBox1->count()) index = -1;
  QSignalBlocker quiet(ui_->ComboBox1);
  ui_->ComboBox1->setCurrentIndex(index);
  ComboBox1Change();
}

void TfrmMain::ComboBox1Change() {
  const bool positions = ui_->ComboBox1->currentIndex() == 1 || ui_->ComboBox1->currentIndex() == 2;
  for (QWidget* w : std::initializer_list<QWidget*>{ui_->Edit4, ui_->Edit5, ui_->Label4, ui_->Label5})
    w->setVisible(positions);
}

// Text typed into the mode box selects the mode it names, or none; the typed text stays.
void TfrmMain::ComboBox1Edited(const QString& text) {
  const int index = ui_->ComboBox1->findText(text, Qt::MatchExactly);
  if (index == ui_->ComboBox1->currentIndex()) return;
  QLineEdit* edit = ui_->ComboBox1->lineEdit();
  const int cursor = edit->cursorPosition();
  ui_->ComboBox1->setCurrentIndex(index);
  edit->setText(text);
  edit->setCursorPosition(cursor);
}

void TfrmMain::closeEvent(QCloseEvent* event) {
  FormClose();
  event->accept();
}

void TfrmMain::FormClose() {
  Guarded(dialogs_, this, [&] { settings::SetBranchModeIndex(ws_, ui_->ComboBox1->currentIndex()); });
}

receipt::ClaimRun TfrmMain::Conv(const std::filesystem::path& pstFile) {
  return receipt::Conv(ws_, pstFile);
}

receipt::ClaimRun TfrmMain::Conv2(const std::filesystem::path& pstFile) {
  receipt::BranchOptions options;
  options.modeIndex = ui_->ComboBox1->currentIndex();
  options.startText = U(ui_->Edit4->text());
  options.endText = U(ui_->Edit5->text());
  return receipt::Conv2(ws_, pstFile, options);
}

// The 社保 box, then the 国保 box, each path as typed: a file's warning shows as its run ends, and
// the result window comes after both with what this press wrote and both runs' accounts; a press
// that wrote nothing opens none. An error ends the button's work before it.
void TfrmMain::RunBothFiles(const receipt::ClaimTool& tool) {
  gstMsg.clear();
  gstFile1.clear();
  gstFile2.clear();
  RunTool(dialogs_, windows_, this, [&](const StepReport& report) {
    const std::vector<receipt::ClaimRun> runs =
        receipt::RunClaimPair(Box(ui_->Edit1).Path(), Box(ui_->Edit2).Path(), tool, [&](const receipt::ClaimRun& run) {
          if (run.run.Stopped()) report(run.run);
        });
    const ToolRun result = ClaimPairResult(runs);
    if (const auto* delivered = result.As<ToolRun::Delivered>()) {
      gstMsg = delivered->message;
      gstFile1 = delivered->output1;
      gstFile2 = delivered->output2;
    }
    report(result);
  });
}

void TfrmMain::Button1Click() {
  RunBothFiles([&](const std::filesystem::path& file) { return Conv(file); });
}

void TfrmMain::Button2Click() {
  RunBothFiles([&](const std::filesystem::path& file) { return Conv2(file); });
}

void TfrmMain::Button3Click() {
  if (!Box(ui_->Edit1).Blank() && !Box(ui_->Edit2).Blank()) {
    if (dialogs_.Confirm(this, u"新しいレセ電ファイルを選択しますか？")) {
      ui_->Edit1->clear();
      ui_->Edit2->clear();
      Button3Click();
    }
    return;
  }
  if (Box(ui_->Edit1).Blank()) SelectClaimFile(ShahoStep());
  if (Box(ui_->Edit2).Blank()) SelectClaimFile(KokuhoStep());
}

TfrmMain::ClaimStep TfrmMain::ShahoStep() const {
  return {kShahoPrompt, receipt::SelectionKind::Shaho, kNotShahoFile, ui_->Edit1};
}

TfrmMain::ClaimStep TfrmMain::KokuhoStep() const {
  return {kKokuhoPrompt, receipt::SelectionKind::Kokuho, kNotKokuhoFile, ui_->Edit2};
}

void TfrmMain::SelectClaimFile(const ClaimStep& step) {
  if (std::optional<std::filesystem::path> file = ChooseFile(dialogs_, this, ws_, step.prompt, FileKind::ClaimFile))
    TakeClaimFile(step, *file);
}

void TfrmMain::TakeClaimFile(const ClaimStep& step, const std::filesystem::path& file) {
  if (receipt::SelectionTest(file) != step.wanted) {
    dialogs_.Warning(this, step.refusal);
    return;
  }
  step.box->setText(Q(FromPath(file)));
}

void TfrmMain::DropClaimFiles(const Dropped& entries, const std::optional<ClaimStep>& step) {
  Guarded(dialogs_, this, [&] {
    if (HoldsFolder(entries)) {
      dialogs_.Warning(this, kDropFolder);
    } else if (entries.size() > 2) {
      dialogs_.Warning(this, kDropTooManyClaims);
    } else if (entries.size() == 2) {
      PlaceClaimPair(entries[0], entries[1]);
    } else if (step) {
      RememberFileFolder(ws_, FileKind::ClaimFile, entries[0]);
      TakeClaimFile(*step, entries[0]);
    }
  });
}

// Both files are tested before either box changes: a pair that is not one 社保 and one 国保 file
// gets the warning of each kind it lacks and leaves the boxes as they were.
void TfrmMain::PlaceClaimPair(const std::filesystem::path& first, const std::filesystem::path& second) {
  const receipt::SelectionKind firstKind = receipt::SelectionTest(first);
  const receipt::SelectionKind secondKind = receipt::SelectionTest(second);
  const auto of = [&](receipt::SelectionKind kind) -> const std::filesystem::path* {
    if (firstKind == kind) return &first;
    if (secondKind == kind) return &second;
    return nullptr;
  };
  const std::filesystem::path* shaho = of(receipt::SelectionKind::Shaho);
  const std::filesystem::path* kokuho = of(receipt::SelectionKind::Kokuho);
  if (!shaho) dialogs_.Warning(this, kNotShahoFile);
  if (!kokuho) dialogs_.Warning(this, kNotKokuhoFile);
  if (!shaho || !kokuho) return;
  ui_->Edit1->setText(Q(FromPath(*shaho)));
  ui_->Edit2->setText(Q(FromPath(*kokuho)));
  RememberFileFolder(ws_, FileKind::ClaimFile, *kokuho);
}

void TfrmMain::Button4Click() {
  windows_.OpenSyosai(this);
}

// The menu gets the two path boxes as they stand: untrimmed, empty ones included.
void TfrmMain::Button6Click() {
  windows_.OpenOption(this, U(ui_->Edit1->text()), U(ui_->Edit2->text()));
}

void TfrmMain::Button5Click() {
  std::u16string address = settings::ManualUrl(ws_);
  if (Trim(address).empty()) address = FromPath(ws_.programDir / ToPath(kManualName));
  GoToURL(address);
}

void TfrmMain::GoToURL(const std::u16string& DocName) {
  dialogs_.OpenUrl(this, DocName);
}

}  // namespace tolvik::ui

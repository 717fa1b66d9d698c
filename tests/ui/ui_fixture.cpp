/*
 * Supplies the ground the GUI tests run on: one QApplication for the whole test program, and for
 * each UiFolder a program folder and a Downloads folder under a temporary directory, with a fixed
 * date. Settings are read and written through the ini functions under the PARAM section. The look
 * checks use nonfatal expectations, so one run reports every mismatch in a window.
 */
#include "ui_fixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>

#include "core/run/settings.h"

namespace tolvik::ui::test {

namespace {

// The GUI tests need one application object, on the offscreen platform unless told otherwise.
class QtApplication : public ::testing::Environment {
 public:
  void SetUp() override {
    // Must precede the constructor below, which picks the platform plugin from this variable.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    app_ = new QApplication(argc_, argv_);
  }
  void TearDown() override {
    // Google Test calls this before RUN_ALL_TESTS returns, so the application is gone before
    // static objects are destroyed.
    delete app_;
    app_ = nullptr;
  }

 private:
  // QApplication keeps references to argc and argv, so they are members that outlive it.
  int argc_ = 1;
  char name_[9] = "test_ui";
  char* argv_[2] = {name_, nullptr};
  QApplication* app_ = nullptr;
};

// Initialised at program start, so the environment is registered before the tests run. Google Test
// owns and deletes it; the pointer exists only to make the call happen.
[[maybe_unused]] ::testing::Environment* const kQtApplication = ::testing::AddGlobalTestEnvironment(new QtApplication);

}  // namespace

// Relies on dir being declared before ws, since ws is built from its path.
UiFolder::UiFolder() : ws(Workspace::InFolder(dir / "program", Date{2026, 12, 20})) {
  ws.downloadsDir = dir / "Downloads";
  std::filesystem::create_directories(ws.programDir);
  std::filesystem::create_directories(ws.downloadsDir);
}

std::u16string UiFolder::Setting(std::u16string_view key, std::u16string_view def) const {
  return IFReadIniStr(ws, u"PARAM", key, def);
}

void UiFolder::Set(std::u16string_view key, std::u16string_view value) const {
  IFWriteIniStr(ws, u"PARAM", key, value);
}

std::vector<std::string> UiFolder::ProgramOutputs() const {
  std::vector<std::string> names;
  // Entries come in no fixed order, so a caller expecting several names must not depend on it.
  for (const auto& entry : std::filesystem::directory_iterator(ws.programDir))
    if (entry.path() != ws.settingsFile) names.push_back(entry.path().filename().string());
  return names;
}

std::u16string Text(const QString& text) {
  return text.toStdU16String();
}

void ExpectToolLook(const QWidget& window, QSize size) {
  EXPECT_EQ(window.size(), size);
  // Equal minimum and maximum sizes are what keep the window from being resized.
  EXPECT_EQ(window.minimumSize(), window.maximumSize());
  EXPECT_TRUE(window.windowFlags().testFlag(Qt::WindowCloseButtonHint));
  EXPECT_FALSE(window.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
  EXPECT_FALSE(window.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
  EXPECT_EQ(window.font().families().value(0), QStringLiteral("Segoe UI"));
  EXPECT_GE(window.font().families().size(), 2) << "no Japanese font behind Segoe UI";
  EXPECT_EQ(window.font().pointSize(), 9);
}

void ExpectUnclipped(const QWidget& window) {
  for (auto* w : window.findChildren<QWidget*>()) {
    if (!qobject_cast<QAbstractButton*>(w) && !qobject_cast<QLabel*>(w)) continue;
    // The width must hold the whole size hint, padding included, while the height need only hold
    // one line of text.
    EXPECT_LE(w->sizeHint().width(), w->width()) << w->objectName().toStdString() << " is cut off";
    EXPECT_LE(w->fontMetrics().height(), w->contentsRect().height()) << w->objectName().toStdString() << " is cut off";
  }
}

}  // namespace tolvik::ui::test

/*
 * Answers modal windows from inside their own event loops. When queues a step and starts a timer;
 * Poll then compares the active modal dialog with the front step, runs the step on a match and
 * otherwise looks again 5 ms later. The timers hold the state weakly, so a poll that outlives the
 * driver does nothing.
 */
#include "modal_driver.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>

namespace tolvik::ui::test {

namespace {
constexpr int kPollMs = 5;
constexpr int kPatienceMs = 5000;
}  // namespace

struct ModalDriver::State {
  std::deque<std::pair<QString, std::function<void(QDialog&)>>> steps;
  QElapsedTimer strangerSince;  // how long a modal window nobody expects has been showing
  bool alive = true;
};

namespace {

void Poll(const std::weak_ptr<ModalDriver::State>& weak);

void PollLater(const std::weak_ptr<ModalDriver::State>& weak) {
  QTimer::singleShot(kPollMs, qApp, [weak] { Poll(weak); });
}

void Poll(const std::weak_ptr<ModalDriver::State>& weak) {
  auto state = weak.lock();
  if (!state || !state->alive) return;
  auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
  if (!dialog || !dialog->isVisible()) {
    state->strangerSince.invalidate();
    // With no step waiting the polling ends here; the next When starts it again.
    if (!state->steps.empty()) PollLater(weak);
    return;
  }
  const auto named = [dialog](const QString& name) {
    return dialog->objectName() == name || QString::fromLatin1(dialog->metaObject()->className()) == name;
  };
  // Only the front step may match: a window named by a later step counts as a stranger until its
  // turn comes.
  if (state->steps.empty() || !named(state->steps.front().first)) {
    if (!state->strangerSince.isValid()) state->strangerSince.start();
    if (state->strangerSince.elapsed() > kPatienceMs) {
      ADD_FAILURE() << "a modal window nobody expected: " << dialog->objectName().toStdString();
      dialog->reject();
      state->strangerSince.invalidate();
    }
    PollLater(weak);
    return;
  }
  state->strangerSince.invalidate();
  auto step = std::move(state->steps.front().second);
  state->steps.pop_front();
  PollLater(weak);  // before the step: it may open the next modal window itself
  // The step may destroy the dialog, and the guard then turns null.
  QPointer<QDialog> guard(dialog);
  step(*dialog);
  if (guard && guard->isVisible()) {
    ADD_FAILURE() << "the step left " << guard->objectName().toStdString() << " open";
    guard->reject();
  }
}

}  // namespace

ModalDriver::ModalDriver() : state_(std::make_shared<State>()) {}

ModalDriver::~ModalDriver() {
  state_->alive = false;
  for (const auto& step : state_->steps)
    ADD_FAILURE() << "the modal window " << step.first.toStdString() << " never showed";
}

void ModalDriver::When(const QString& objectName, std::function<void(QDialog&)> step) {
  // While steps wait a poll is already pending, so only the first one has to start it.
  const bool idle = state_->steps.empty();
  state_->steps.emplace_back(objectName, std::move(step));
  if (idle) PollLater(state_);
}

}  // namespace tolvik::ui::test

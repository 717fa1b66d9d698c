#pragma once
// Drives modal windows while their exec() runs: each step waits for the next modal window of its
// name, gets it, and must close it. A window left open or one nobody expected fails the test and is
// closed, so a test never hangs.

#include <QDialog>
#include <QString>
#include <deque>
#include <functional>
#include <memory>

namespace tolvik::ui::test {

class ModalDriver {
 public:
  ModalDriver();
  ~ModalDriver();  // fails the test for a step whose window never showed
  ModalDriver(const ModalDriver&) = delete;
  ModalDriver& operator=(const ModalDriver&) = delete;

  // `objectName`: the window's name ("frmMsg", "frmSavePath", ...) or its class ("QMessageBox").
  void When(const QString& objectName, std::function<void(QDialog&)> step);

  struct State;

 private:
  std::shared_ptr<State> state_;
};

}  // namespace tolvik::ui::test

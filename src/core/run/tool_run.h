#pragma once
// The two shapes in which a routine behind a button or a command hands back its outcome.
//
// ToolRun: a run. It stopped with a warning the user meets (nothing was written), or with a failure
// it caught itself (a box text, or a console line where the tool reports on standard output), or it
// got through with the result window's message and the names of its outputs; an information may be
// shown along the way. `delivery` says how a run that got through reaches the user. The window's
// Present and the CLI's Invocation::Report read the same members.
//
// Choice<T>: what choosing a file (or any other pick) gives: a warning, or the value chosen.

#include <optional>
#include <string>
#include <utility>
#include <variant>

#include "core/run/messages.h"

namespace tolvik {

struct ToolRun {
  // How the window shows a run that got through: the result window with gstMsg and the names (most
  // tools), an information box with gstMsg (the FF1 linkage, whose output lies in the Downloads
  // folder already), or nothing at all (the hidden exports).
  enum class Delivery { ResultWindow, InformationBox, Silent };

  std::optional<std::u16string> warning;      // set: the run stopped and wrote nothing
  std::optional<std::u16string> information;  // set: shown during the run, which went on
  // set: a failure the tool caught itself, the whole text of its box (CLI: stderr, exit status 2)
  std::optional<std::u16string> failure;
  // set: a failure the tool reports as this line on standard output instead of a box (exit status 2)
  std::optional<std::u16string> consoleLine;
  std::u16string gstMsg;    // the result window's (or information box's) message
  std::u16string gstFile1;  // the output: a bare name in the output folder, or a full path
  std::u16string gstFile2;  // the second output, where a tool has one; empty names mean none
  Delivery delivery = Delivery::ResultWindow;
  // The box a warning is shown in: a warning box, except where a tool asks with an information box.
  bool warningAsInformation = false;

  bool Stopped() const { return warning.has_value() || failure.has_value() || consoleLine.has_value(); }

  static ToolRun Warning(std::u16string text) {
    ToolRun run;
    run.warning = std::move(text);
    return run;
  }
  static ToolRun Wrote(std::u16string name) {
    ToolRun run;
    run.gstMsg = name + kCreated;
    run.gstFile1 = std::move(name);
    return run;
  }
};

// A choice: the warning that refused it, or the value chosen.
template <class T>
class Choice {
 public:
  static Choice Refused(std::u16string warning) { return Choice(std::in_place_index<0>, std::move(warning)); }
  static Choice Chosen(T value) { return Choice(std::in_place_index<1>, std::move(value)); }

  bool refused() const { return state_.index() == 0; }
  explicit operator bool() const { return !refused(); }
  const std::u16string& warning() const { return std::get<0>(state_); }
  const T& value() const { return std::get<1>(state_); }
  const T& operator*() const { return value(); }
  const T* operator->() const { return &value(); }

 private:
  template <std::size_t I, class V>
  Choice(std::in_place_index_t<I> at, V&& v) : state_(at, std::forward<V>(v)) {}
  std::variant<std::u16string, T> state_;
};

}  // namespace tolvik

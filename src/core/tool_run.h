#pragma once
// The two shapes in which a routine behind a button or a command hands back its outcome.
//
// ToolRun: a run. Either a warning the user meets (the run stopped and wrote nothing), or what it
// wrote with the result window's message and bare names; a run may also carry an information shown
// along the way, a failure it caught itself, and a line for standard output. How it reaches the user
// is `delivery`: the window's Present and the CLI's Invocation::Report read the same members.
//
// Choice<T>: what choosing a file (or any other pick) gives: a warning, or the value chosen.

#include <optional>
#include <string>
#include <utility>
#include <variant>

#include "core/messages.h"

namespace tolvik {

struct ToolRun {
  // How the window shows a run that got through: the result window with gstMsg and the names (most
  // tools), an information box with gstMsg (the FF1 linkage, whose output lies in the Downloads
  // folder already), or nothing at all (the hidden exports).
  enum class Delivery { ResultWindow, InformationBox, Silent };

  std::optional<std::u16string> warning;      // set: the run stopped and wrote nothing
  std::optional<std::u16string> information;  // set: shown during the run, which went on
  std::optional<std::u16string> failure;      // set: a failure the tool caught itself; the whole box text
  std::optional<std::u16string> consoleLine;  // set: a line the tool writes on standard output
  std::u16string gstMsg;                      // the result window's (or information box's) message
  std::u16string gstFile1;  // the output: a bare name in the output folder, or a full path
  std::u16string gstFile2;  // the second output, where a tool has one
  Delivery delivery = Delivery::ResultWindow;
  // The box a warning is shown in: a warning box, except where a tool asks with an information box.
  bool warningAsInformation = false;

  bool Stopped() const { return warning.has_value() || failure.has_value(); }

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

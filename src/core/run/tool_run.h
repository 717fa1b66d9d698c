#pragma once
// The two shapes in which a routine behind a button or a command hands back its outcome.
//
// ToolRun: a run, ended in exactly one of a closed set of outcomes, each carrying what it shows.
// The window's Present and the CLI's Invocation::Report are each one switch over this set:
//   Refused        a check the user meets stopped the run; nothing was written
//   CaughtFailure  a failure the tool caught itself and shows as a box text (the FF1 linkage)
//   ConsoleFailure a failure the tool reports as one line on standard output (pelmora)
//   Delivered      outputs written into the output folder, handed to the result window
//   Announced      an output written where the user finds it already (or nothing written), and an
//                  information box that says so
//   Quiet          nothing to show: a hidden export, or a run that did nothing
// Beside the outcome, its account: what the run did, in a few facts (core/run/run_account.h).
//
// Choice<T>: what choosing a file (or any other pick) gives: a warning, or the value chosen.

#include <optional>
#include <string>
#include <utility>
#include <variant>

#include "core/run/messages.h"
#include "core/run/run_account.h"

namespace tolvik {

struct ToolRun {
  struct Refused {
    std::u16string message;
    // The box it is shown in: a warning box, except where a tool asks with an information box.
    bool asInformation = false;
  };
  struct CaughtFailure {
    std::u16string text;  // the whole text of the box (CLI: stderr, exit status 2)
  };
  struct ConsoleFailure {
    std::u16string line;  // on standard output (exit status 2); the desktop shows it in the error box
  };
  struct Delivered {
    std::u16string message;  // the result window's message
    std::u16string output1;  // bare names in the output folder; an empty name means none
    std::u16string output2;
    // An information shown before the result window, the run having gone on.
    std::optional<std::u16string> notice;
  };
  struct Announced {
    std::u16string message;  // the information box's text
    std::u16string output;   // the full path written, empty when nothing was
  };
  struct Quiet {
    std::u16string output;  // the bare name written, empty when nothing was
  };
  using Outcome = std::variant<Refused, CaughtFailure, ConsoleFailure, Delivered, Announced, Quiet>;

  ToolRun() = default;
  ToolRun(Outcome ended) : outcome(std::move(ended)) {}  // NOLINT(google-explicit-constructor)

  Outcome outcome = Quiet{};
  // What the run did, for a run that read its input through (empty for a refused run).
  RunAccount account;

  // The run ended without writing what it set out to write.
  bool Stopped() const {
    return std::holds_alternative<Refused>(outcome) || std::holds_alternative<CaughtFailure>(outcome) ||
           std::holds_alternative<ConsoleFailure>(outcome);
  }
  template <class Kind>
  const Kind* As() const {
    return std::get_if<Kind>(&outcome);
  }
  template <class Kind>
  Kind* As() {
    return std::get_if<Kind>(&outcome);
  }

  static ToolRun Warning(std::u16string text) { return {Refused{std::move(text)}}; }
  // One output, named in the result window's message as "<name>が作成されました".
  static ToolRun Wrote(std::u16string name) {
    Delivered delivered;
    delivered.message = name + kCreated;
    delivered.output1 = std::move(name);
    return {std::move(delivered)};
  }
};

// A visitor of ToolRun::Outcome made of one lambda per kind.
template <class... Case>
struct OutcomeCases : Case... {
  using Case::operator()...;
};
template <class... Case>
OutcomeCases(Case...) -> OutcomeCases<Case...>;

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

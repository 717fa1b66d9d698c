#pragma once
// A run's outcome read back for assertions: what the user would be shown, whatever the kind.

#include <optional>
#include <string>

#include "core/run/tool_run.h"

namespace tolvik::test {

// The warning of a refused run; nothing for any other outcome.
inline std::optional<std::u16string> Refusal(const ToolRun& run) {
  if (const auto* refused = run.As<ToolRun::Refused>()) return refused->message;
  return std::nullopt;
}

// The text of a failure the tool caught (its box), or its console line.
inline std::optional<std::u16string> CaughtFailure(const ToolRun& run) {
  if (const auto* failure = run.As<ToolRun::CaughtFailure>()) return failure->text;
  return std::nullopt;
}
inline std::optional<std::u16string> ConsoleLine(const ToolRun& run) {
  if (const auto* failure = run.As<ToolRun::ConsoleFailure>()) return failure->line;
  return std::nullopt;
}

// The message of the result window or of the information box that reports the output.
inline std::u16string Message(const ToolRun& run) {
  if (const auto* delivered = run.As<ToolRun::Delivered>()) return delivered->message;
  if (const auto* announced = run.As<ToolRun::Announced>()) return announced->message;
  return {};
}

// An information shown along the way: the notice before the result window, or the information box
// of a run that wrote nothing.
inline std::optional<std::u16string> Information(const ToolRun& run) {
  if (const auto* delivered = run.As<ToolRun::Delivered>()) return delivered->notice;
  if (const auto* announced = run.As<ToolRun::Announced>(); announced && announced->output.empty())
    return announced->message;
  return std::nullopt;
}

// The first (or only) output's name or path, the second one's; empty when there is none.
inline std::u16string Output1(const ToolRun& run) {
  if (const auto* delivered = run.As<ToolRun::Delivered>()) return delivered->output1;
  if (const auto* announced = run.As<ToolRun::Announced>()) return announced->output;
  if (const auto* quiet = run.As<ToolRun::Quiet>()) return quiet->output;
  return {};
}
inline std::u16string Output2(const ToolRun& run) {
  if (const auto* delivered = run.As<ToolRun::Delivered>()) return delivered->output2;
  return {};
}

}  // namespace tolvik::test

#pragma once
// One run of a command: its workspace, its arguments, and the one way it reports.
//
// Outputs are printed one path per line on stdout; warnings, information and errors go to stderr
// in the program's Japanese texts. The exit status is the worst step's: 0 all written, 1 a warning
// stopped a step, 2 an error (a failed write to stdout included).

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/run/tool_run.h"
#include "core/run/workspace.h"

namespace tolvik::cli {

class Invocation {
 public:
  Invocation() = default;
  Invocation(Workspace workspace, std::vector<std::u16string> positionals,
             std::map<std::string, std::u16string> options)
      : ws(std::move(workspace)), args(std::move(positionals)), options_(std::move(options)) {}

  Workspace ws;
  std::vector<std::u16string> args;  // positional arguments; "" stands for an empty path box

  bool Has(const std::string& option) const { return options_.count(option) > 0; }
  std::u16string Option(const std::string& option) const;
  // The year and month boxes as typed: --year and --month, else today's target month.
  std::pair<std::u16string, std::u16string> TargetMonthTexts() const;

  // A tool run as its window shows it (the window's Present), one case per kind of outcome: a
  // refusal is a warning (status 1); a caught failure goes to stderr and a console line to stdout
  // (status 2); a run that got through prints its information and the outputs written. With
  // --summary its account follows on stderr, one fact a line, the items of a fact's list each on a
  // line of its own indented by two blanks; the exit status does not depend on it.
  void Report(const ToolRun& run);
  // Report as a callback, for the runs that hand on each step as it ends.
  std::function<void(const ToolRun&)> Reporter() {
    return [this](const ToolRun& run) { Report(run); };
  }
  // A command's answer on stdout (claim-kind's 社保 or 国保), or the warning that there is none.
  void Answer(const Choice<std::u16string>& answer);
  // A failure that ended the run before or during a command: the error's text on stderr, status 2.
  void Fail(std::u16string_view text);

  int status() const { return status_; }

 private:
  void Wrote(const std::filesystem::path& file);  // a bare name is taken as lying in ws.outputDir
  void Warn(std::u16string_view text);            // stderr; the exit status becomes at least 1
  void Info(std::u16string_view text);            // stderr; the exit status stays
  void Print(std::u16string_view text);           // a line on stdout
  void Tell(const RunAccount& account);           // stderr
  void Raise(int status) { status_ = status > status_ ? status : status_; }

  std::map<std::string, std::u16string> options_;
  int status_ = 0;
};

}  // namespace tolvik::cli

#pragma once
// The command table of tolvik-cli, its one option parser and its one way of reporting.
//
// A command file defines a CommandInfo and registers it with a static Registrar. Outputs are
// printed one path per line on stdout; warnings, information and errors go to stderr in the
// program's Japanese texts. Exit status: 0 all written, 1 a warning stopped a step, 2 an error (a
// failed write to stdout included).

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/run/tool_run.h"
#include "core/run/workspace.h"

namespace tolvik::cli {

struct OptionInfo {
  OptionInfo(std::string optionName, std::string optionValueName, std::string optionDescription,
             std::string optionDefault = {})
      : name(std::move(optionName)),
        valueName(std::move(optionValueName)),
        description(std::move(optionDescription)),
        defaultValue(std::move(optionDefault)) {}

  // A required option: the run is refused before it starts when the option is missing, with
  // "--<name>[ <valueName>] を指定してください（<hint>）" on stderr and exit status 2; the hint
  // defaults to the command's help ("tolvik-cli <command> --help").
  enum class Refusal { NamesOption, NamesValueToo };
  OptionInfo Required(Refusal refusal = Refusal::NamesOption, std::string hint = {}) && {
    required = true;
    refusalNamesValue = refusal == Refusal::NamesValueToo;
    refusalHint = std::move(hint);
    return std::move(*this);
  }

  std::string name;       // without the leading dashes
  std::string valueName;  // empty for a flag
  std::string description;
  std::string defaultValue;
  bool required = false;
  bool refusalNamesValue = false;
  std::string refusalHint;
};

using Positionals = std::vector<std::pair<std::string, std::string>>;  // name, description

// The main window's two claim files, 社保 first, as the claim commands take them.
Positionals ClaimPairArguments();

// --year and --month, the target month of the list tools; missing, they stand for today's month as
// the windows start with it (TargetMonthTexts).
std::vector<OptionInfo> TargetMonthOptions();
// `first` followed by `more`.
std::vector<OptionInfo> Concat(std::vector<OptionInfo> first, const std::vector<OptionInfo>& more);

class Invocation {
 public:
  Workspace ws;
  std::vector<std::u16string> args;  // positional arguments; "" stands for an empty path box

  bool Has(const std::string& option) const { return options_.count(option) > 0; }
  std::u16string Option(const std::string& option) const;

  // Reports a written output (a bare name is taken as lying in ws.outputDir).
  void Wrote(const std::filesystem::path& file);
  void Warn(std::u16string_view text);   // stderr; the exit status becomes at least 1
  void Info(std::u16string_view text);   // stderr; the exit status stays
  void Print(std::u16string_view text);  // a line on stdout
  // A tool run as its window shows it (the window's Present): a warning ends it (status 1); then the
  // information, a caught failure (ends it, status 2), the console line (status 2), the outputs
  // written, and the message where the window shows it in an information box.
  void Report(const ToolRun& run);
  // Report as a callback, for the runs that hand on each step as it ends.
  std::function<void(const ToolRun&)> Reporter() {
    return [this](const ToolRun& run) { Report(run); };
  }
  int status() const { return status_; }
  void SetStatus(int s) { status_ = s > status_ ? s : status_; }

  std::map<std::string, std::u16string>& options() { return options_; }

  // The year and month boxes as typed: --year and --month, else today's target month.
  std::pair<std::u16string, std::u16string> TargetMonthTexts() const;

 private:
  std::map<std::string, std::u16string> options_;
  int status_ = 0;
};

struct CommandInfo {
  std::string name;
  std::string summary;
  std::vector<OptionInfo> options;
  Positionals positionals;
  std::function<int(Invocation&)> run;  // returns the exit status
  // The run makes a missing --out with its parents (as the FF1 linkage makes the Downloads folder);
  // every other command refuses one.
  bool createsOut = false;
};

struct Registrar {
  explicit Registrar(CommandInfo info);
};

int Main(const std::vector<std::string>& args);

}  // namespace tolvik::cli

#pragma once
// The command table of tolvik-cli: what each command is called, takes and runs.
//
// A command file defines a CommandInfo and registers it with a static Registrar; the table is in
// the order of the names, as the general help lists it.

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tolvik::cli {

class Invocation;

struct OptionInfo {
  OptionInfo(std::string optionName, std::string optionValueName, std::string optionDescription)
      : name(std::move(optionName)), valueName(std::move(optionValueName)), description(std::move(optionDescription)) {}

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
  bool required = false;
  bool refusalNamesValue = false;
  std::string refusalHint;
};

using Positionals = std::vector<std::pair<std::string, std::string>>;  // name, description

struct CommandInfo {
  std::string name;
  std::string summary;
  std::vector<OptionInfo> options;
  Positionals positionals;
  // Runs the command's steps and reports each through the Invocation, which keeps the exit status.
  std::function<void(Invocation&)> run;
  // The run makes a missing --out with its parents (as the FF1 linkage makes the Downloads folder);
  // every other command refuses one.
  bool createsOut = false;
};

struct Registrar {
  explicit Registrar(CommandInfo info);
};

// Every registered command, by name.
const std::vector<CommandInfo>& Commands();
// The command of that name, or null.
const CommandInfo* FindCommand(std::string_view name);

// The options every command takes before its own (--out, --ini, --summary), in the order the help
// lists them.
const std::vector<OptionInfo>& CommonOptions();
// The names of the help option, without dashes: "h" and "help", and on Windows, where it is the
// custom, "?" before them.
std::vector<std::string> HelpOptionNames();

// The main window's two claim files, 社保 first, as the claim commands take them.
Positionals ClaimPairArguments();

// --year and --month, the target month of the list tools; missing, they stand for today's month as
// the windows start with it (Invocation::TargetMonthTexts).
std::vector<OptionInfo> TargetMonthOptions();
// `first` followed by `more`.
std::vector<OptionInfo> Concat(std::vector<OptionInfo> first, const std::vector<OptionInfo>& more);

}  // namespace tolvik::cli

/*
 * Keeps the commands in one name-ordered table and supplies the option and argument lists they
 * share. Registrar objects fill the table while static objects are constructed; Commands and
 * FindCommand then read it.
 */
#include "cli/registry.h"

namespace tolvik::cli {

namespace {
// A local static is built at the first call, so a Registrar in any file finds the table ready
// whatever the order of static construction.
std::vector<CommandInfo>& Table() {
  static std::vector<CommandInfo> commands;
  return commands;
}
}  // namespace

Registrar::Registrar(CommandInfo info) {
  auto& commands = Table();
  auto at = commands.begin();
  while (at != commands.end() && at->name < info.name) ++at;
  commands.insert(at, std::move(info));
}

const std::vector<CommandInfo>& Commands() {
  return Table();
}

// The pointer leads into the vector, so a later registration can invalidate it.
const CommandInfo* FindCommand(std::string_view name) {
  for (const auto& c : Table())
    if (c.name == name) return &c;
  return nullptr;
}

const std::vector<OptionInfo>& CommonOptions() {
  static const std::vector<OptionInfo> options{
      {"out", "DIR", "Folder where outputs are created."},
      {"ini", "FILE", "Settings file."},
      {"summary", "", "Tell what the run did on stderr, after the outputs written."},
  };
  return options;
}

std::vector<std::string> HelpOptionNames() {
#ifdef _WIN32
  return {"?", "h", "help"};
#else
  return {"h", "help"};
#endif
}

Positionals ClaimPairArguments() {
  return {{"SHAHO", "the 社保 claim file (\"\" for none)"}, {"KOKUHO", "the 国保 claim file (\"\" for none)"}};
}

std::vector<OptionInfo> TargetMonthOptions() {
  return {
      {"year", "YY", "era (Reiwa) year of the target month, two digits (default: this year's)"},
      {"month", "MM", "month of the target month, two digits (default: this month)"},
  };
}

std::vector<OptionInfo> Concat(std::vector<OptionInfo> first, const std::vector<OptionInfo>& more) {
  first.insert(first.end(), more.begin(), more.end());
  return first;
}

}  // namespace tolvik::cli

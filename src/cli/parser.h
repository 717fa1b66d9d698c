#pragma once
// Reading a command's arguments: its options (the common ones and its own) and its positional
// arguments, or the refusal of a command line that does not fit them.

#include <map>
#include <string>
#include <variant>
#include <vector>

#include "cli/registry.h"

namespace tolvik::cli {

struct ParsedArguments {
  bool help = false;  // --help: show the command's help and run nothing
  // The options given, by name: the value (the last one given), "1" for a flag.
  std::map<std::string, std::u16string> options;
  std::vector<std::u16string> positionals;  // as many as the command takes
};

// The arguments after the command's name. A refusal is the whole line to show, in Japanese, ending
// with the hint "（tolvik-cli COMMAND --help）".
std::variant<ParsedArguments, std::u16string> ParseArguments(const CommandInfo& command,
                                                             const std::vector<std::string>& args);

}  // namespace tolvik::cli

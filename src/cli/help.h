#pragma once
// The help texts: the program's (tolvik-cli --help) and each command's (tolvik-cli COMMAND --help).

#include <string>

#include "cli/registry.h"

namespace tolvik::cli {

// The commands, the common options and the exit status, in UTF-8.
std::string GeneralHelp();

// The command's usage line, summary, options and arguments, in UTF-8: the descriptions in a column
// after the longest option (at most 50 wide), wrapped at word breaks to stay within 79 columns.
std::string CommandHelp(const CommandInfo& command);

}  // namespace tolvik::cli

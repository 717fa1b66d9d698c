#pragma once
// What tolvik-cli asks of the system it runs on: where its executable lies and what day it is.

#include <filesystem>

#include "core/run/date.h"

namespace tolvik::cli {

// The folder of the running executable (symbolic links followed), where user.ini and the fixed
// inputs lie; empty when the system does not say.
std::filesystem::path ProgramFolder();

// Today in the local time zone, as the clinic's calendar has it.
Date LocalToday();

}  // namespace tolvik::cli

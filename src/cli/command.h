#pragma once
// What a command file needs: the command table to register in and the Invocation it reports
// through.

#include "cli/invocation.h"
#include "cli/registry.h"

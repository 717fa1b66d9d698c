#pragma once
// A run's account as the windows show it: in the result window one line of the facts under the
// message, and the whole of it, every list behind a fact included, for the details view and the
// clipboard; in an information box a paragraph under the message.

#include <string>

#include "core/run/run_account.h"

namespace tolvik::ui {

// The facts' texts in order, joined by "、"; empty for an empty account.
std::u16string AccountLine(const RunAccount& account);

// Every fact on a line of its own, each item of its list on a line under it, indented; lines end
// in "\n".
std::u16string AccountDetails(const RunAccount& account);

// Whether any fact carries a list, which only the details view shows whole.
bool HasLists(const RunAccount& account);

// An information box's text with the run's account as a second paragraph, one fact a line (a box
// has no details view: a list behind a fact is left to the CLI); the message alone without one.
std::u16string WithAccount(const std::u16string& message, const RunAccount& account);

}  // namespace tolvik::ui

#pragma once
// A run's account as the result window shows it: one line of the facts under the message, and the
// whole of it, every list behind a fact included, for the details view and the clipboard.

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

}  // namespace tolvik::ui

/*
 * Builds display strings from a run's facts by plain concatenation, in the account's order and
 * without changing the account.
 */
#include "ui/account_text.h"

namespace tolvik::ui {

std::u16string AccountLine(const RunAccount& account) {
  std::u16string line;
  for (const AccountFact& fact : account) {
    // Tests the text built so far, so leading facts with an empty text leave no separator at the
    // front.
    if (!line.empty()) line += u"、";
    line += fact.text;
  }
  return line;
}

std::u16string AccountDetails(const RunAccount& account) {
  std::u16string text;
  for (const AccountFact& fact : account) {
    text += fact.text + u"\n";
    for (const std::u16string& item : fact.items) text += u"  " + item + u"\n";
  }
  return text;
}

bool HasLists(const RunAccount& account) {
  for (const AccountFact& fact : account)
    if (!fact.items.empty()) return true;
  return false;
}

std::u16string WithAccount(const std::u16string& message, const RunAccount& account) {
  if (account.empty()) return message;
  std::u16string text = message + u"\n";
  // Message "M" with facts "A" and "B" gives "M\n\nA\nB", with no line end after the last fact.
  for (const AccountFact& fact : account) text += u"\n" + fact.text;
  return text;
}

}  // namespace tolvik::ui

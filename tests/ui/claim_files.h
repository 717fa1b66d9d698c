#pragma once
// Small claim files for the GUI tests, as CP932 bytes with CR LF.

#include <string>

namespace tolvik::ui::test {

// An IR record of payer kind `kind` ('1' 社保, '2' 国保), claim month 50712, clinic 1234567 ＡＢＣ医院,
// followed by an RE record whose chart number is `chart`, an HO and an SJ record.
std::string ClaimFile(char kind, const std::string& chart = "123-01");

}  // namespace tolvik::ui::test

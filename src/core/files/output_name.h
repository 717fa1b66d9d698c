#pragma once
// Output names built from file content, typed text or an input's name (a claim month, a year-month, a
// clinic code and name, "<input>ano.txt") must be plain file names: no value may put a file outside
// its folder, and no name may be one that Windows changes or refuses on its own. The rule holds on
// every system, since the clinics' files and their names come from Windows.

#include <string>
#include <string_view>

namespace tolvik {

// True when `name` is not empty, not "." or ".."; holds none of \ / : * ? " < > | nor a code below
// U+0020 nor U+007F; does not end in "." or " " (Windows drops them: "FFano." would be written as
// "FFano"); and is no device name of Windows (CON, PRN, AUX, NUL, COM1–COM9, LPT1–LPT9, also with
// the superscript digits ¹ ² ³, CONIN$, CONOUT$; in any case, with or without an extension).
bool IsPlainFileName(std::u16string_view name);

// Throws Error naming the reason and the name (control characters shown as <U+XXXX>) unless
// IsPlainFileName(name).
void CheckOutputName(std::u16string_view name);

// The characters a file name cannot hold (the set above, U+007F aside) become "_", and so do the
// dots and blanks at its end, for a folder named from file content.
std::u16string SanitizeFolderName(std::u16string_view name);

}  // namespace tolvik

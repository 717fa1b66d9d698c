#pragma once
// A name or value as a message quotes it. A file name or a field from a file may hold characters that
// a message must not carry as they are: a NUL ends the text in some consoles and boxes, a line break
// splits one message into two, and a lone surrogate has no UTF-8 form at all.

#include <string>
#include <string_view>

namespace tolvik {

// `text` with each control character (U+0000–U+001F, U+007F–U+009F), line or paragraph separator
// (U+2028, U+2029) and lone surrogate written as "<U+XXXX>". The brackets are two of the characters
// a Windows file name cannot hold, so the form never reads as part of a real name, as "\x00" would
// in a Windows path ("C:\x01" is the folder x01). Applying it twice changes nothing more.
std::u16string Printable(std::u16string_view text);

}  // namespace tolvik

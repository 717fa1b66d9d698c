#pragma once
// The per-column checks of converter 2. A check never rejects a line: it keeps the value exactly as
// read, reformats it, or empties it when it breaks the column's rule.

#include <string>
#include <string_view>

namespace tolvik::checkup {

enum class Verdict { Keep, Empty, Replace };

// Old FF layout, by source field index. `replaced` is set for Verdict::Replace.
Verdict CheckOld(std::u16string_view field, int pinIdx, std::u16string& replaced);
// False for a source field that every value passes unchanged.
bool HasOldRule(int pinIdx);
// New FF layout, by output column index (never reformats).
Verdict CheckNew(std::u16string_view field, int column);
// False for an output column that every value passes unchanged.
bool HasNewRule(int column);
// The same checks on a field of ASCII bytes, which are its characters: no decoding for the common
// field of digits and codes.
Verdict CheckOld(std::string_view asciiField, int pinIdx, std::u16string& replaced);
Verdict CheckNew(std::string_view asciiField, int column);

// The same checks as texts: the value to write.
std::u16string ChkStd(std::u16string_view pstField, int pinIdx);
std::u16string ChkStdNew(std::u16string_view pstField, int column);

// True when the text is not empty and every code unit is an ASCII digit.
bool IsDigits(std::u16string_view text);
// True when the text is one code unit long and that unit is in `allowed`.
bool Single1(std::u16string_view text, std::u16string_view allowed);
// True when the text is `length` code units long and every unit is in `allowed`.
bool FixedDigits(std::u16string_view text, size_t length, std::u16string_view allowed);

}  // namespace tolvik::checkup

#pragma once

#include <string>
#include <string_view>

namespace tolvik {

// The carte number in canonical form: a text that reads as a non-zero signed 64-bit integer is
// written without leading zeros (000123 -> 123); anything else (0000, A12, "", "12 ") comes back
// unchanged.
std::u16string GetCarte(std::u16string_view carteNumber);
// The same on the bytes of a CP932 or UTF-8 field: the bytes themselves, or in `scratch` the number
// without its leading zeros.
std::string_view GetCarte(std::string_view bytes, std::string& scratch);

}  // namespace tolvik

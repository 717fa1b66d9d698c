#pragma once

#include <string>
#include <string_view>

namespace tolvik {

// The carte number in canonical form: a text that reads as a non-zero signed 64-bit integer is
// written without leading zeros (000123 -> 123); anything else (0000, A12, "", "12 ") comes back
// unchanged.
std::u16string GetCarte(std::u16string_view pstPtnum);

}  // namespace tolvik

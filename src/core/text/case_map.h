#pragma once
// Simple (one-to-one) case mapping, the mapping that Unicode's character data gives each code
// point; a code point without one maps to itself.

#include <string>

namespace tolvik {

char32_t ToUpperCase(char32_t c);
char32_t ToLowerCase(char32_t c);

// The same for every code point of `text`, in place: a surrogate pair is one code point, a lone
// surrogate stays, and the text keeps its length in UTF-16 code units.
void ToUpperCase(std::u16string& text);
void ToLowerCase(std::u16string& text);

}  // namespace tolvik

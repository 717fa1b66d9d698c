/*
 * Normalises carte numbers by parsing them and printing the value again.
 */
#include "core/records/carte.h"

#include <string>

#include "core/text/text.h"

namespace tolvik {

std::u16string GetCarte(std::u16string_view carteNumber) {
  auto value = ParseInt64(carteNumber);
  if (!value || *value == 0) return std::u16string(carteNumber);
  return IntText(*value);
}

std::string_view GetCarte(std::string_view bytes, std::string& scratch) {
  auto value = ParseInt64(bytes);
  if (!value || *value == 0) return bytes;
  // The result is a view of scratch, so it ends when the caller reuses that string.
  scratch = std::to_string(*value);
  return scratch;
}

}  // namespace tolvik

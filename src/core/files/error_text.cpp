/*
 * Chooses by dynamic type, so an Error caught as std::exception keeps its UTF-16 text.
 */
#include "core/files/error.h"
#include "core/text/utf.h"

namespace tolvik {

std::u16string ErrorText(const std::exception& e) {
  if (const auto* error = dynamic_cast<const Error*>(&e)) return error->text();
  return FromUtf8(e.what());
}

}  // namespace tolvik

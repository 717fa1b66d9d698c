#include "core/records/carte.h"

#include "core/text/text.h"

namespace tolvik {

std::u16string GetCarte(std::u16string_view pstPtnum) {
  auto value = ParseInt64(pstPtnum);
  if (!value || *value == 0) return std::u16string(pstPtnum);
  return IntText(*value);
}

}  // namespace tolvik

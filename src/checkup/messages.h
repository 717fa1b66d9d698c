#pragma once
// The texts of the checkup converters.

#include "core/run/messages.h"

namespace tolvik::checkup {

using tolvik::kNoFileChosen;  // shared with the postal-code conversion
inline constexpr char16_t kCarteSuffix[] = u"_carte.csv";

}  // namespace tolvik::checkup

#pragma once
// The settings file user.ini (CP932 INI text). These two routines are the only access to it; each
// call opens and closes the file, so nothing is cached.

#include <string>
#include <string_view>

#include "core/run/workspace.h"

namespace tolvik {

inline constexpr size_t kIniValueLimit = 2047;

// Key `keyName` of section `sectionName` (names compared without regard to case), trimmed, one pair of
// enclosing quotes removed, cut at 2047 units; `defaultValue` when the file, section or key is missing.
std::u16string IFReadIniStr(const Workspace& ws, std::u16string_view sectionName, std::u16string_view keyName,
                            std::u16string_view defaultValue);

// Sets the key, creating file, section and key as needed; every other line stays as it was. Throws
// Error "<file> に書き込めません" when the file cannot be written or the value holds CR or LF.
void IFWriteIniStr(const Workspace& ws, std::u16string_view sectionName, std::u16string_view keyName,
                   std::u16string_view value);

}  // namespace tolvik

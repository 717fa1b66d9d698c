#pragma once
// Raw-byte helpers of the FF1 linkage. FF1 files are CP932 or UTF-8; in both, the bytes 00-3F never
// occur inside a multi-byte character, so tabs, commas, quotes and blanks are found in the bytes
// themselves and lines are kept as read. Text is decoded only where a rule reads characters.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "core/files/text_file.h"
#include "core/text/text.h"

namespace tolvik::ff1 {

// Appends `bytes` (in `encoding`) to `out` as CP932: unchanged when they are CP932 already.
void AppendAsCp932(std::string_view bytes, TextEncoding encoding, std::string& out);
// Appends `bytes` (in `from`) to `out` in `to`: unchanged when the two encodings are the same.
void AppendConverted(std::string_view bytes, TextEncoding from, TextEncoding to, std::string& out);

// Whole-number reading (trimmed, [+-]?digits in the signed 32-bit range) on bytes.
std::optional<int32_t> ParseWholeNumber(std::string_view bytes);

// A hash for maps keyed by std::string that are looked up by std::string_view.
struct ViewHash {
  using is_transparent = void;
  size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
};
template <class Value>
using ByteKeyMap = std::unordered_map<std::string, Value, ViewHash, std::equal_to<>>;

}  // namespace tolvik::ff1

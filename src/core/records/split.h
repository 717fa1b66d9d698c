#pragma once
// The fast splitter at one character and its joiner, on raw bytes: the tab- and comma-separated
// inputs with no quoting rule (FF files, the receipt list, FF1 lines) are cut here. In CP932 and in
// UTF-8 the bytes 00-3F never occur inside a multi-byte character, so a field is cut out of the bytes
// themselves and one that no rule changes is written back exactly as it was read.
//
// The comma text of the claim and definition files, with its double quotes, is core/records/comma.h.

#include <string>
#include <string_view>
#include <vector>

namespace tolvik {

// Splits at every `separator`; `fields` is cleared first. An empty line has no fields; n separators
// give n + 1 fields, so a trailing separator gives a trailing empty field. With `most`, no more than
// the first `most` fields are split off (a caller that reads no field beyond them learns whether the
// line has them, and a long line costs no view per field).
void SplitAt(std::string_view line, char separator, std::vector<std::string_view>& fields,
             size_t most = static_cast<size_t>(-1));
// The same on text, for the rules that read a line as characters.
void SplitAt(std::u16string_view line, char16_t separator, std::vector<std::u16string_view>& fields);
inline void SplitTabs(std::string_view line, std::vector<std::string_view>& fields,
                      size_t most = static_cast<size_t>(-1)) {
  SplitAt(line, '\t', fields, most);
}

// Joins with `separator`, no quoting.
template <class Field>
std::string JoinAt(const std::vector<Field>& fields, char separator) {
  std::string out;
  for (size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) out.push_back(separator);
    out.append(fields[i]);
  }
  return out;
}

}  // namespace tolvik

/*
 * Maps a code point by binary search in a sorted table of runs, adding the delta of the run that
 * covers it. The text versions join surrogate pairs, send each code point through the same search
 * and overwrite the old units. Upper and lower case differ only in the table passed.
 */
#include "core/text/case_map.h"

#include <algorithm>
#include <span>

#include "core/text/case_data.h"

namespace tolvik {

namespace {

char32_t MapByRuns(std::span<const case_data::CaseRun> runs, char32_t c) {
  auto after = std::upper_bound(runs.begin(), runs.end(), c,
                                [](char32_t v, const case_data::CaseRun& r) { return v < r.first; });
  // The run before `after` is the only candidate, as runs do not overlap; without one, `c` lies
  // below them all.
  if (after == runs.begin()) return c;
  const case_data::CaseRun& run = *(after - 1);
  // In a step-2 run from 0x100, 0x101 is off the step and stays.
  if (c > run.last || (c - run.first) % run.step != 0) return c;
  return static_cast<char32_t>(static_cast<int32_t>(c) + run.delta);
}

void MapText(std::u16string& s, char32_t (*map)(char32_t)) {
  for (size_t i = 0; i < s.size(); ++i) {
    char16_t c = s[i];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) {
      char32_t cp = 0x10000 + ((c - 0xD800) << 10) + (s[i + 1] - 0xDC00);
      char32_t m = map(cp);
      // A result below 0x10000 would need one unit instead of two, so the pair is left as it was.
      if (m >= 0x10000) {
        s[i] = static_cast<char16_t>(0xD800 + ((m - 0x10000) >> 10));
        s[i + 1] = static_cast<char16_t>(0xDC00 + ((m - 0x10000) & 0x3FF));
      }
      ++i;
      continue;
    }
    char32_t m = map(c);
    if (m < 0x10000) s[i] = static_cast<char16_t>(m);
  }
}

}  // namespace

char32_t ToUpperCase(char32_t c) {
  return MapByRuns(case_data::UpperRuns(), c);
}
char32_t ToLowerCase(char32_t c) {
  return MapByRuns(case_data::LowerRuns(), c);
}

void ToUpperCase(std::u16string& text) {
  MapText(text, [](char32_t c) { return ToUpperCase(c); });
}
void ToLowerCase(std::u16string& text) {
  MapText(text, [](char32_t c) { return ToLowerCase(c); });
}

}  // namespace tolvik

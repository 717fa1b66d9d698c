/*
 * Decides whether a field is kept, emptied or replaced, from two constant rule tables: by source
 * field for the old layout, by output column for the new. CheckOld and CheckNew look up the rule,
 * trim the field and apply it, through templates that work on UTF-16 text and directly on ASCII
 * bytes. FieldCheck ties one rule to one index, works out the verdicts for single bytes in advance
 * and passes other fields to the same checks. ChkStd and ChkStdNew return the resulting text
 * instead of a verdict.
 */
#include "checkup/field_checks.h"

#include <algorithm>
#include <array>
#include <type_traits>
#include <vector>

#include "checkup/char_categories.h"
#include "checkup/number_format.h"
#include "core/text/cp932.h"
#include "core/text/encoding.h"
#include "core/text/text.h"

namespace tolvik::checkup {

namespace {

bool In(char16_t c, std::u16string_view set) {
  return set.find(c) != std::u16string_view::npos;
}

// The digit sets of the rules as bit masks (bit d for the digit d).
constexpr unsigned DigitMask(std::u16string_view set) {
  // The set u"019" gives bits 0, 1 and 9, which is 0x203. A set may hold only the characters 0 to
  // 9, as the shift distance is taken straight from the character.
  unsigned mask = 0;
  for (char16_t c : set) mask |= 1u << (c - u'0');
  return mask;
}

template <class Ch>
bool InMask(Ch c, unsigned mask) {
  // The two comparisons come first so that the shift distance stays within 0 to 9.
  return c >= Ch('0') && c <= Ch('9') && (mask >> (c - Ch('0')) & 1u);
}

// The trimmed view, on text or on ASCII bytes.
std::u16string_view Trimmed(std::u16string_view text) {
  return TrimView(text);
}
std::string_view Trimmed(std::string_view ascii) {
  return TrimBytes(ascii);
}

// ---- Old layout -------------------------------------------------------------------------------

constexpr std::u16string_view kEight = u"8";

enum class Kind : unsigned char {
  None,
  Max,        // empty if the trimmed length is above n
  Exact,      // empty unless the trimmed length is n
  DigitIn,    // one ASCII digit from set
  Range,      // whole number in 0..n (not a whole number fails)
  NoHalf,     // no half-width character in the untrimmed field
  NoFull,     // no full-width character in the untrimmed field
  Pattern,    // positions 1..n of the untrimmed field each from set
  YearMonth,  // yyyymm becomes yyyymm01; never emptied
  Weight,     // non-zero number, one decimal
  Lab,        // number in (0, 20], one decimal
  UpTo8,      // compared as text: nothing that sorts after "8"
};

// A default Rule has Kind::None and keeps everything, so `{}` in the table stands for no second
// check.
struct Rule {
  Kind kind = Kind::None;
  int n = 0;
  unsigned digits = 0;  // the allowed digits of DigitIn and Pattern
};

// `second` is applied only when `first` keeps the field, so a field with two rules must pass both.
struct FieldRule {
  int idx;
  Rule first;
  Rule second;
};

constexpr Rule Max(int n) {
  return {Kind::Max, n, 0};
}
constexpr Rule Exact(int n) {
  return {Kind::Exact, n, 0};
}
constexpr Rule Digit(std::u16string_view set) {
  return {Kind::DigitIn, 0, DigitMask(set)};
}
constexpr Rule Range(int n) {
  return {Kind::Range, n, 0};
}
constexpr Rule Pattern(int n, std::u16string_view set) {
  return {Kind::Pattern, n, DigitMask(set)};
}
constexpr Rule Of(Kind kind) {
  return {kind, 0, 0};
}

// Source fields of the old FF layout and their rules; a field not listed passes unchanged.
constexpr FieldRule kOldRules[] = {
    {0, Max(10), {}},
    {1, Of(Kind::NoHalf), Max(20)},
    {3, Of(Kind::YearMonth), {}},
    {5, Exact(7), {}},
    {6, Exact(3), {}},
    {7, Of(Kind::Weight), {}},
    {8, Digit(u"012"), {}},
    {11, Digit(u"012345"), {}},
    {12, Digit(u"0123456789"), {}},
    {13, Digit(u"012345"), {}},
    {14, Exact(8), {}},
    {16, Max(7), {}},
    {17, Exact(4), {}},
    {18, Of(Kind::NoHalf), Max(40)},
    {19, Digit(u"01239"), {}},
    {20, Digit(u"012"), {}},
    {21, Exact(6), {}},
    {22, Of(Kind::Lab), {}},
    {23, Digit(u"01239"), {}},
    {24, Digit(u"019"), {}},
    {25, Digit(u"019"), {}},
    {26, Digit(u"019"), {}},
    {27, Digit(u"01"), {}},
    {28, Exact(6), {}},
    {29, Digit(u"012345"), {}},
    {30, Digit(u"0123"), {}},
    {31, Range(300), {}},
    {32, Range(300), {}},
    {33, Digit(u"019"), {}},
    {34, Digit(u"012"), Digit(u"01")},
    {35, Exact(6), {}},
    {36, Digit(u"01234"), {}},
    {37, Range(300), {}},
    {38, Digit(u"019"), {}},
    {39, Digit(u"012349"), {}},
    {40, Exact(6), {}},
    {41, Digit(u"019"), {}},
    {42, Digit(u"129"), {}},
    {43, Exact(6), {}},
    {44, Digit(u"01239"), {}},
    {45, Exact(6), {}},
    {46, Digit(u"019"), {}},
    {48, Digit(u"019"), {}},
    {50, Digit(u"019"), {}},
    {51, Exact(6), {}},
    {52, Of(Kind::Lab), {}},
    {53, Exact(6), {}},
    {54, Digit(u"01234567"), {}},
    {55, Digit(u"01"), {}},
    {56, Of(Kind::NoFull), {}},
    {57, Max(7), {}},
    {58, Exact(4), {}},
    {59, Of(Kind::NoHalf), Max(40)},
    {60, Max(13), Pattern(13, u"01")},
    {61, Exact(10), Pattern(10, u"01239")},
    {62, Digit(u"01"), {}},
    {63, Digit(u"012345679"), {}},
    {64, Digit(u"012"), {}},
    {65, Max(7), Pattern(5, u"01234569")},
    {66, Digit(u"019"), {}},
    {67, Digit(u"019"), {}},
    {68, Max(5), Pattern(5, u"01")},
    {69, Digit(u"01"), {}},
    {72, Exact(4), {}},
    {73, Of(Kind::NoHalf), Max(40)},
    {74, Of(Kind::NoFull), {}},
    {75, Of(Kind::NoFull), {}},
    {76, Of(Kind::NoFull), {}},
    {78, Of(Kind::UpTo8), {}},
    {79, Range(10), {}},
    {80, Exact(8), {}},
    {82, Max(18), {}},
    {85, Of(Kind::NoFull), Max(7)},
    {86, Exact(4), Of(Kind::NoFull)},
    {87, Of(Kind::NoHalf), Max(40)},
    {138, Exact(8), {}},
    {140, Exact(14), Pattern(14, u"01")},
};

// One more than the highest idx in kOldRules, which is 140. OldRuleIndex stores at[idx] without a
// range check, so this has to grow when a higher field is added to the table.
constexpr int kOldFields = 141;

const std::array<const FieldRule*, kOldFields>& OldRuleIndex() {
  // Built on the first call and then reused. The entries point into kOldRules, which lives as long
  // as the program; a field without a row stays null. If two rows had the same idx, the later one
  // would win.
  static const auto index = [] {
    std::array<const FieldRule*, kOldFields> at{};
    for (const auto& rule : kOldRules) at[static_cast<size_t>(rule.idx)] = &rule;
    return at;
  }();
  return index;
}

// A rule on a field read as text, or as ASCII bytes, whose characters are its bytes.
template <class Ch>
Verdict Apply(const Rule& rule, std::basic_string_view<Ch> field, std::basic_string_view<Ch> t,
              std::u16string& replaced) {
  // Counts UTF-16 code units for text and bytes for ASCII, so a full-width character of the basic
  // plane counts as one, not as its two CP932 bytes.
  const auto length = static_cast<int>(t.size());
  switch (rule.kind) {
    case Kind::None:
      return Verdict::Keep;
    case Kind::Max:
      return length > rule.n ? Verdict::Empty : Verdict::Keep;
    case Kind::Exact:
      return length != rule.n ? Verdict::Empty : Verdict::Keep;
    case Kind::DigitIn:
      // The length is tested before t[0] is read, so a field of blanks, which trims to nothing, is
      // emptied here.
      return length == 1 && InMask(t[0], rule.digits) ? Verdict::Keep : Verdict::Empty;
    case Kind::Range: {
      // The -1 puts text that is not a whole number in with the negative values. Under Range(300),
      // "0" and "300" stay while "301" and "-1" are emptied.
      int v = ParseInt32(t).value_or(-1);
      return v < 0 || v > rule.n ? Verdict::Empty : Verdict::Keep;
    }
    case Kind::NoHalf:
      return HasHalfWidth(CategoryFlags(field)) ? Verdict::Empty : Verdict::Keep;
    case Kind::NoFull:
      return HasFullWidth(CategoryFlags(field)) ? Verdict::Empty : Verdict::Keep;
    case Kind::Pattern:
      // Looks at the first n characters only, and the length test keeps the loop inside the field.
      // Field 65 pairs Max(7) with Pattern(5), so in "01234xx" the last two characters are not
      // compared with the set. A leading blank fails because the untrimmed field is used.
      if (field.size() < static_cast<size_t>(rule.n)) return Verdict::Empty;
      for (int i = 0; i < rule.n; ++i)
        if (!InMask(field[static_cast<size_t>(i)], rule.digits)) return Verdict::Empty;
      return Verdict::Keep;
    case Kind::YearMonth:
      // "202605" becomes "20260501". The length is the only test; a value of another length passes
      // unchanged.
      if (length != 6) return Verdict::Keep;
      replaced.assign(t.begin(), t.end());
      replaced += u"01";
      return Verdict::Replace;
    case Kind::Weight:
    case Kind::Lab: {
      auto v = ParseNumber(t);
      // Text that is no number and a zero are treated alike, for both kinds.
      if (!v || *v == 0) return Verdict::Empty;
      // The limit applies to the value as parsed, before it is formatted to one decimal: 20 stays
      // and 20.04 is emptied.
      if (rule.kind == Kind::Lab && (*v < 0 || *v > 20)) return Verdict::Empty;
      replaced = FormatOneDecimal(*v, t);
      return Verdict::Replace;
    }
    case Kind::UpTo8:
      // Code unit by code unit, as the text compares: "9" and "80" sort after "8", "10" before it.
      return std::lexicographical_compare(kEight.begin(), kEight.end(), t.begin(), t.end()) ? Verdict::Empty
                                                                                            : Verdict::Keep;
  }
  return Verdict::Keep;
}

// ---- New layout -------------------------------------------------------------------------------

enum class NewKind : unsigned char { None, Max, Digits, Single, Fixed };

// `set` is only a view. The table fills it from string literals, which outlive the local rows, so
// the copies kept in the index stay valid.
struct NewRule {
  NewKind kind = NewKind::None;
  int n = 0;
  std::u16string_view set;
};

struct ColumnRule {
  std::vector<int> columns;
  NewRule rule;
};

// Columns 0 to 99. The highest one listed below is 99, and NewRuleIndex stores by column without a
// range check, so a higher column needs a larger value here.
constexpr int kNewColumns = 100;

const std::array<NewRule, kNewColumns>& NewRuleIndex() {
  // The rows group columns that share a rule; on the first call they are spread out to one slot
  // per column, so a check is a plain array access. Slots without a row keep NewKind::None.
  static const auto index = [] {
    // Output columns of the new layout and their rules; a column not listed passes unchanged.
    const ColumnRule rules[] = {
        {{1}, {NewKind::Max, 20, {}}},
        {{2, 21, 80}, {NewKind::Digits, 8, {}}},
        {{3, 23, 57}, {NewKind::Digits, 7, {}}},
        {{25, 59}, {NewKind::Digits, 4, {}}},
        {{52, 96, 98}, {NewKind::Digits, 6, {}}},
        {{11}, {NewKind::Single, 0, u"012345"}},
        {{12}, {NewKind::Single, 0, u"0123456789"}},
        {{20}, {NewKind::Single, 0, u"12345"}},
        {{22, 56}, {NewKind::Max, 40, {}}},
        {{26, 44}, {NewKind::Single, 0, u"01239"}},
        {{27, 33, 36, 55, 62}, {NewKind::Single, 0, u"01"}},
        {{32, 35, 48, 66, 67}, {NewKind::Single, 0, u"019"}},
        {{39}, {NewKind::Single, 0, u"012349"}},
        {{42}, {NewKind::Single, 0, u"129"}},
        {{53}, {NewKind::Single, 0, u"01234567"}},
        {{64}, {NewKind::Single, 0, u"012"}},
        {{60}, {NewKind::Fixed, 13, u"01"}},
        {{61, 81}, {NewKind::Fixed, 10, u"01239"}},
        {{68}, {NewKind::Fixed, 5, u"01"}},
        {{82}, {NewKind::Fixed, 18, u"12345679"}},
        {{83}, {NewKind::Fixed, 14, u"01"}},
        {{99}, {NewKind::Fixed, 7, u"01"}},
    };
    std::array<NewRule, kNewColumns> at{};
    for (const auto& r : rules)
      for (int c : r.columns) at[static_cast<size_t>(c)] = r.rule;
    return at;
  }();
  return index;
}

}  // namespace

bool HasOldRule(int fieldIndex) {
  return fieldIndex >= 0 && fieldIndex < kOldFields && OldRuleIndex()[static_cast<size_t>(fieldIndex)];
}

namespace {

template <class Ch>
Verdict CheckOldOf(std::basic_string_view<Ch> field, int fieldIndex, std::u16string& replaced) {
  // Only a truly empty field leaves here. A field of blanks goes on to its rule with an empty `t`,
  // where Max keeps it, blanks included, and Exact(8) empties it.
  if (field.empty() || fieldIndex < 0 || fieldIndex >= kOldFields) return Verdict::Keep;
  const FieldRule* rule = OldRuleIndex()[static_cast<size_t>(fieldIndex)];
  if (!rule) return Verdict::Keep;
  const std::basic_string_view<Ch> t = Trimmed(field);
  Verdict v = Apply(rule->first, field, t, replaced);
  // The first verdict other than Keep is final, so a replacement is not checked by the second
  // rule. For field 60 the two work together: Max(13) limits the trimmed length from above, then
  // Pattern(13) demands thirteen leading characters from the set.
  if (v != Verdict::Keep) return v;
  return Apply(rule->second, field, t, replaced);
}

// On bytes the field is ASCII: a byte is the code unit of the same value.
template <class Ch>
bool InSet(Ch c, std::u16string_view set) {
  // char may be signed, and widening it directly would turn the byte 0xE9 into 0xFFE9. Going
  // through the unsigned type keeps the value 0x00E9.
  return In(static_cast<char16_t>(static_cast<std::make_unsigned_t<Ch>>(c)), set);
}

template <class Ch>
bool IsDigitsOf(std::basic_string_view<Ch> text) {
  // all_of is true for an empty range, so emptiness has to be ruled out separately.
  return !text.empty() && std::all_of(text.begin(), text.end(), [](Ch c) { return c >= Ch('0') && c <= Ch('9'); });
}

template <class Ch>
bool Single1Of(std::basic_string_view<Ch> text, std::u16string_view allowed) {
  return text.size() == 1 && InSet(text[0], allowed);
}

template <class Ch>
bool FixedDigitsOf(std::basic_string_view<Ch> text, size_t length, std::u16string_view allowed) {
  // The length is compared first, so with a length above zero an empty text fails before all_of
  // could accept it.
  return text.size() == length && std::all_of(text.begin(), text.end(), [&](Ch c) { return InSet(c, allowed); });
}

template <class Ch>
Verdict CheckNewOf(std::basic_string_view<Ch> field, int column) {
  if (field.empty() || column < 0 || column >= kNewColumns) return Verdict::Keep;
  const NewRule& rule = NewRuleIndex()[static_cast<size_t>(column)];
  const std::basic_string_view<Ch> t = Trimmed(field);
  // Starts as true so that a column without a rule, NewKind::None, passes.
  bool pass = true;
  switch (rule.kind) {
    case NewKind::None:
      break;
    case NewKind::Max:
      pass = t.size() <= static_cast<size_t>(rule.n);
      break;
    case NewKind::Digits:
      pass = IsDigitsOf(t) && t.size() == static_cast<size_t>(rule.n);
      // Length and digits must both fit: in column 2, "20260601" stays and "2026061" is emptied.
      break;
    case NewKind::Single:
      pass = Single1Of(t, rule.set);
      break;
    case NewKind::Fixed:
      pass = FixedDigitsOf(t, static_cast<size_t>(rule.n), rule.set);
      break;
  }
  // The new layout only keeps or empties, which is why CheckNew needs no place for a replacement.
  return pass ? Verdict::Keep : Verdict::Empty;
}

}  // namespace

Verdict CheckOld(std::u16string_view field, int fieldIndex, std::u16string& replaced) {
  return CheckOldOf(field, fieldIndex, replaced);
}
// The bytes must all be ASCII. One byte is then one character, so lengths and sets mean the same
// as in the text overload; FieldCheck makes sure of this before it calls.
Verdict CheckOld(std::string_view asciiField, int fieldIndex, std::u16string& replaced) {
  return CheckOldOf(asciiField, fieldIndex, replaced);
}

Verdict CheckNew(std::u16string_view field, int column) {
  return CheckNewOf(field, column);
}
Verdict CheckNew(std::string_view asciiField, int column) {
  return CheckNewOf(asciiField, column);
}

bool HasNewRule(int column) {
  return column >= 0 && column < kNewColumns && NewRuleIndex()[static_cast<size_t>(column)].kind != NewKind::None;
}

bool IsDigits(std::u16string_view text) {
  return IsDigitsOf(text);
}

bool Single1(std::u16string_view text, std::u16string_view allowed) {
  return Single1Of(text, allowed);
}

bool FixedDigits(std::u16string_view text, size_t length, std::u16string_view allowed) {
  return FixedDigitsOf(text, length, allowed);
}

FieldCheck FieldCheck::Old(int fieldIndex) {
  return FieldCheck(true, fieldIndex);
}

FieldCheck FieldCheck::New(int column) {
  return FieldCheck(false, column);
}

FieldCheck::FieldCheck(bool old, int index) : old_(old), index_(index) {
  // Without a rule for the index no table is built and table_ keeps its initial state.
  if (!(old ? HasOldRule(index) : HasNewRule(index))) return;
  auto table = std::make_shared<OneByte>();
  for (unsigned b = 0; b < 256; ++b) {
    const char byte = static_cast<char>(b);
    const std::string_view one(&byte, 1);
    Verdict verdict;
    // A one-byte field need not be ASCII: in CP932 the bytes 0xA1 to 0xDF are half-width
    // characters of one byte. From 0x80 up the byte is therefore decoded and checked as text.
    if (b < 0x80) {
      verdict = old ? CheckOld(one, index, value_) : CheckNew(one, index);
    } else {
      text_ = DecodeCp932(one);
      verdict = old ? CheckOld(text_, index, value_) : CheckNew(text_, index);
    }
    table->verdict[b] = verdict;
    // value_ is reused by the following bytes, so the replacement is encoded and stored at once.
    if (verdict == Verdict::Replace) table->replaced[b] = EncodeCp932(value_);
  }
  table_ = std::move(table);
}

// Although const, this writes the scratch members value_ and text_, so a single object must not be
// used by two threads at the same time.
Verdict FieldCheck::CheckLonger(std::string_view raw, std::string& replaced) const {
  Verdict verdict;
  if (IsAscii(raw)) {
    verdict = old_ ? CheckOld(raw, index_, value_) : CheckNew(raw, index_);
  } else {
    DecodeCp932(raw, text_);
    verdict = old_ ? CheckOld(text_, index_, value_) : CheckNew(text_, index_);
  }
  if (verdict == Verdict::Replace) {
    // AppendCp932 adds to what is there, so the old content goes first. With Keep or Empty,
    // `replaced` is left as the caller passed it, and only the verdict counts.
    replaced.clear();
    AppendCp932(value_, replaced);
  }
  return verdict;
}

std::u16string ChkStd(std::u16string_view field, int fieldIndex) {
  std::u16string replaced;
  switch (CheckOld(field, fieldIndex, replaced)) {
    case Verdict::Keep:
      return std::u16string(field);
    case Verdict::Empty:
      return {};
    case Verdict::Replace:
      return replaced;
  }
  return {};
}

std::u16string ChkStdNew(std::u16string_view field, int column) {
  // CheckNew gives only Keep or Empty, so anything but Keep means an empty result.
  return CheckNew(field, column) == Verdict::Keep ? std::u16string(field) : std::u16string();
}

}  // namespace tolvik::checkup

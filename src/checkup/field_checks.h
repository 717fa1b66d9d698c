#pragma once
// The per-column checks of converter 2. A check never rejects a line: it keeps the value exactly as
// read, reformats it, or empties it when it breaks the column's rule.

#include <array>
#include <memory>
#include <string>
#include <string_view>

namespace tolvik::checkup {

enum class Verdict { Keep, Empty, Replace };

// Old FF layout, by source field index. `replaced` is set for Verdict::Replace.
Verdict CheckOld(std::u16string_view field, int fieldIndex, std::u16string& replaced);
// False for a source field that every value passes unchanged.
bool HasOldRule(int fieldIndex);
// New FF layout, by output column index (never reformats).
Verdict CheckNew(std::u16string_view field, int column);
// False for an output column that every value passes unchanged.
bool HasNewRule(int column);
// The same checks on a field of ASCII bytes, which are its characters: no decoding for the common
// field of digits and codes.
Verdict CheckOld(std::string_view asciiField, int fieldIndex, std::u16string& replaced);
Verdict CheckNew(std::string_view asciiField, int column);

// One column's check as a converter runs it on the CP932 bytes of every line's field: a field of one
// byte by a table made once, a field of ASCII bytes by its bytes, only another field decoded.
class FieldCheck {
 public:
  // The old layout's check of source field `fieldIndex`, or the new layout's of output column `column`.
  static FieldCheck Old(int fieldIndex);
  static FieldCheck New(int column);

  // False when every value passes unchanged.
  bool active() const { return table_ != nullptr; }
  // The verdict on `raw`; for Verdict::Replace the value's CP932 bytes are in `replaced`.
  Verdict Check(std::string_view raw, std::string& replaced) const {
    if (!table_ || raw.empty()) return Verdict::Keep;
    if (raw.size() > 1) return CheckLonger(raw, replaced);
    const auto b = static_cast<unsigned char>(raw[0]);
    const Verdict verdict = table_->verdict[b];
    if (verdict == Verdict::Replace) replaced = table_->replaced[b];
    return verdict;
  }

 private:
  Verdict CheckLonger(std::string_view raw, std::string& replaced) const;
  struct OneByte {
    std::array<Verdict, 256> verdict;
    std::array<std::string, 256> replaced;
  };
  FieldCheck(bool old, int index);

  bool old_ = true;
  int index_ = -1;
  std::shared_ptr<const OneByte> table_;  // shared by copies; null without a rule
  mutable std::u16string text_;
  mutable std::u16string value_;
};

// The same checks as texts: the value to write.
std::u16string ChkStd(std::u16string_view field, int fieldIndex);
std::u16string ChkStdNew(std::u16string_view field, int column);

// True when the text is not empty and every code unit is an ASCII digit.
bool IsDigits(std::u16string_view text);
// True when the text is one code unit long and that unit is in `allowed`.
bool Single1(std::u16string_view text, std::u16string_view allowed);
// True when the text is `length` code units long and every unit is in `allowed`.
bool FixedDigits(std::u16string_view text, size_t length, std::u16string_view allowed);

}  // namespace tolvik::checkup

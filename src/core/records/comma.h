#pragma once
// The comma splitter and the quoting join and split of records.
//
// Each works on UTF-16 text and, with the same rules, on raw CP932 bytes: in CP932 the bytes 00-3F
// never occur inside a double-byte character, so commas, tabs, quotes and blanks can be found in the
// bytes themselves. Tools that must give back untouched fields byte for byte split the raw line.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tolvik {

namespace detail {
template <class Ch>
constexpr unsigned Code(Ch c) {
  if constexpr (sizeof(Ch) == 1) {
    return static_cast<unsigned char>(c);
  } else {
    return static_cast<unsigned>(c);
  }
}
}  // namespace detail

// Splits at every comma and drops every double quote; appends the fields to `list` (not cleared
// first). A line with n commas gives n + 1 fields. Always returns true.
template <class Ch>
bool GetCommaTxt(std::basic_string_view<Ch> line, std::vector<std::basic_string<Ch>>& list) {
  std::basic_string<Ch> field;
  for (Ch c : line) {
    if (c == Ch(',')) {
      list.push_back(std::move(field));
      field.clear();
    } else if (c != Ch('"')) {
      field.push_back(c);
    }
  }
  list.push_back(std::move(field));
  return true;
}

inline bool GetCommaTxt(std::u16string_view line, std::vector<std::u16string>& list) {
  return GetCommaTxt<char16_t>(line, list);
}
inline bool GetCommaTxt(std::string_view line, std::vector<std::string>& list) {
  return GetCommaTxt<char>(line, list);
}

// Delimited joining: one empty field gives two double quotes; otherwise the fields are joined by
// `delimiter`, and a field holding a double quote, the delimiter or (strict off) a code of 1 to 32
// is enclosed in double quotes with its own quotes doubled.
template <class Ch>
std::basic_string<Ch> JoinDelimited(const std::vector<std::basic_string<Ch>>& fields, Ch delimiter = Ch(','),
                                    bool strict = false) {
  std::basic_string<Ch> out;
  if (fields.size() == 1 && fields[0].empty()) {
    out.push_back(Ch('"'));
    out.push_back(Ch('"'));
    return out;
  }
  for (size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) out.push_back(delimiter);
    const auto& f = fields[i];
    bool quote = false;
    for (Ch c : f) {
      unsigned code = detail::Code(c);
      if (c == Ch('"') || c == delimiter || (!strict && code >= 1 && code <= 32)) {
        quote = true;
        break;
      }
    }
    if (!quote) {
      out += f;
      continue;
    }
    out.push_back(Ch('"'));
    for (Ch c : f) {
      if (c == Ch('"')) out.push_back(Ch('"'));
      out.push_back(c);
    }
    out.push_back(Ch('"'));
  }
  return out;
}

// Delimited splitting one item at a time: an unquoted item, and a quoted one without a doubled quote,
// is a view of the line; a quoted one with a doubled quote is unescaped into `scratch`. With strict
// off, blanks (codes 0 to 32) separate items like the delimiter and are absorbed around it; U+0000
// counts as a blank so that a line holding it still advances. A delimiter that ends the line gives
// one more, empty, item.
template <class Ch>
class DelimitedItems {
 public:
  DelimitedItems(std::basic_string_view<Ch> line, Ch delimiter, bool strict)
      : line_(line), delimiter_(delimiter), strict_(strict) {
    SkipBlanks();
  }

  // The next item; false after the last one.
  bool Next(std::basic_string_view<Ch>& item, std::basic_string<Ch>& scratch) {
    if (trailingEmpty_) {
      trailingEmpty_ = false;
      item = {};
      return true;
    }
    const size_t n = line_.size();
    if (i_ >= n) return false;
    if (line_[i_] == Ch('"')) {
      const size_t start = ++i_;
      bool doubled = false;
      size_t end = n;  // without a closing quote the item runs to the end of the line
      while (i_ < n) {
        if (line_[i_] == Ch('"')) {
          if (i_ + 1 < n && line_[i_ + 1] == Ch('"')) {
            doubled = true;
            i_ += 2;
            continue;
          }
          end = i_++;  // the closing quote
          break;
        }
        ++i_;
      }
      item = line_.substr(start, end - start);
      if (doubled) {
        scratch.clear();
        for (size_t k = 0; k < item.size(); ++k) {
          scratch.push_back(item[k]);
          if (item[k] == Ch('"')) ++k;  // one of a doubled pair
        }
        item = scratch;
      }
    } else {
      const size_t start = i_;
      while (i_ < n && line_[i_] != delimiter_ && (strict_ || !Blank(i_))) ++i_;
      item = line_.substr(start, i_ - start);
    }
    SkipBlanks();
    if (i_ < n && line_[i_] == delimiter_) {
      if (i_ == n - 1) trailingEmpty_ = true;
      ++i_;
      SkipBlanks();
    }
    return true;
  }

 private:
  bool Blank(size_t k) const { return detail::Code(line_[k]) <= 32; }
  void SkipBlanks() {
    if (!strict_)
      while (i_ < line_.size() && Blank(i_)) ++i_;
  }

  std::basic_string_view<Ch> line_;
  Ch delimiter_;
  bool strict_;
  size_t i_ = 0;
  bool trailingEmpty_ = false;
};

// Delimited splitting of a whole line; `out` is cleared first.
template <class Ch>
void SplitDelimited(std::basic_string_view<Ch> line, Ch delimiter, bool strict,
                    std::vector<std::basic_string<Ch>>& out) {
  out.clear();
  DelimitedItems<Ch> items(line, delimiter, strict);
  std::basic_string_view<Ch> item;
  std::basic_string<Ch> scratch;
  while (items.Next(item, scratch)) out.emplace_back(item);
}

// Comma-text joining and splitting: the comma as delimiter, strict off.
inline std::u16string CommaText(const std::vector<std::u16string>& fields) {
  return JoinDelimited<char16_t>(fields);
}
inline std::string CommaText(const std::vector<std::string>& fields) {
  return JoinDelimited<char>(fields);
}
inline void SplitCommaText(std::u16string_view line, std::vector<std::u16string>& out) {
  SplitDelimited<char16_t>(line, u',', false, out);
}

// A record of a claim or definition file as GetCommaTxt splits it and comma-text joining writes it
// back, on its raw CP932 bytes. A field is found by counting commas and is a view of the line (of
// `scratch` when double quotes must be dropped from it); a field a rule changes is set and put in its
// place at the join; a record that the split and the join would give back unchanged (no double quote,
// no byte of 1 to 32) is copied as it stands. Nothing is copied per field, so a long line costs no
// more than its own bytes.
class CommaRecord {
 public:
  CommaRecord() = default;
  explicit CommaRecord(std::string_view raw) { Reset(raw); }
  void Reset(std::string_view raw);

  // True when the record has at least `count` fields (count - 1 commas).
  bool HasFields(size_t count) const;
  // Field `index` with its double quotes dropped; the record must have index + 1 fields.
  std::string_view Field(size_t index, std::string& scratch) const;
  // `value` in place of field `index` at the join; it must live until then. At most kMaxSet fields.
  void Set(size_t index, std::string_view value);

  // Appends the comma-text joining of the fields: CommaText of GetCommaTxt's fields, those set
  // replaced.
  void AppendCommaText(std::string& out) const;
  // Appends the fields joined by commas with every double quote dropped, those set replaced.
  void AppendWithoutQuotes(std::string& out) const;

  static constexpr size_t kMaxSet = 4;

 private:
  // The raw bytes of field `index`, commas excluded.
  std::string_view RawField(size_t index) const;
  // The position of comma `k` (from 0), or npos when the line has no more.
  size_t Comma(size_t k) const;
  const std::string_view* SetValue(size_t index) const;
  // The raw line with the fields set put in their places by appendValue(value, out).
  template <class AppendValue>
  void AppendSpliced(std::string& out, const AppendValue& appendValue) const;

  std::string_view raw_;
  // The first commas of the line, located as they are asked for (the fields the tools read stand
  // early in a record); a field beyond them is found by scanning on from the last one.
  static constexpr size_t kCached = 48;
  mutable std::array<uint32_t, kCached> commas_{};
  mutable size_t known_ = 0;
  mutable size_t next_ = 0;            // where the scan for commas goes on
  mutable bool scannedToEnd_ = false;  // the line has no comma after those in commas_
  std::array<std::pair<size_t, std::string_view>, kMaxSet> set_{};
  size_t setCount_ = 0;
};

}  // namespace tolvik

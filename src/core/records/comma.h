#pragma once
// The comma splitter and the quoting join and split of records.
//
// Each works on UTF-16 text and, with the same rules, on raw CP932 bytes: in CP932 the bytes 00-3F
// never occur inside a double-byte character, so commas, tabs, quotes and blanks can be found in the
// bytes themselves. Tools that must give back untouched fields byte for byte split the raw line.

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

// Splits at every comma and drops every double quote; appends the fields to `pclList` (not cleared
// first). A line with n commas gives n + 1 fields. Always returns true.
template <class Ch>
bool GetCommaTxt(std::basic_string_view<Ch> pstString, std::vector<std::basic_string<Ch>>& pclList) {
  std::basic_string<Ch> field;
  for (Ch c : pstString) {
    if (c == Ch(',')) {
      pclList.push_back(std::move(field));
      field.clear();
    } else if (c != Ch('"')) {
      field.push_back(c);
    }
  }
  pclList.push_back(std::move(field));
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

// Delimited splitting; `out` is cleared first. With strict off, blanks (codes 0 to 32) separate
// fields like the delimiter and are absorbed around it. U+0000 counts as a blank so that a line
// holding it still advances.
template <class Ch>
void SplitDelimited(std::basic_string_view<Ch> line, Ch delimiter, bool strict,
                    std::vector<std::basic_string<Ch>>& out) {
  out.clear();
  const size_t n = line.size();
  size_t i = 0;
  auto blank = [&](size_t k) { return detail::Code(line[k]) <= 32; };
  auto skipBlanks = [&] {
    if (!strict)
      while (i < n && blank(i)) ++i;
  };
  skipBlanks();
  while (i < n) {
    std::basic_string<Ch> field;
    if (line[i] == Ch('"')) {
      ++i;
      while (i < n) {
        if (line[i] == Ch('"')) {
          if (i + 1 < n && line[i + 1] == Ch('"')) {
            field.push_back(Ch('"'));
            i += 2;
            continue;
          }
          ++i;  // the closing quote
          break;
        }
        field.push_back(line[i++]);
      }
    } else {
      size_t start = i;
      while (i < n && line[i] != delimiter && (strict || !blank(i))) ++i;
      field.assign(line.substr(start, i - start));
    }
    out.push_back(std::move(field));
    skipBlanks();
    if (i < n && line[i] == delimiter) {
      if (i == n - 1) out.emplace_back();
      ++i;
      skipBlanks();
    }
  }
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

}  // namespace tolvik

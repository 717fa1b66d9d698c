#include "core/records/comma.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#include "core/text/byte_scan.h"

namespace tolvik {

namespace {

constexpr size_t npos = std::string_view::npos;

bool Blank(char c) {
  const auto code = static_cast<unsigned char>(c);
  return code >= 1 && code <= 32;
}

// No double quote and no byte of 1 to 32: GetCommaTxt drops nothing and the join quotes nothing.
// Eight bytes at a time; a NUL byte, which the join would keep as it is, counts as not plain.
bool IsPlain(std::string_view raw) {
  const char* data = raw.data();
  const size_t n = raw.size();
  size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    uint64_t word;
    std::memcpy(&word, data + i, 8);
    const uint64_t below33 = (word - byte_scan::kOnes * 33) & ~word & (byte_scan::kOnes * 0x80);
    if (below33 | byte_scan::BytesEqual(word, '"')) return false;
  }
  for (; i < n; ++i)
    if (data[i] == '"' || static_cast<unsigned char>(data[i]) <= 32) return false;
  return true;
}

void AppendWithoutQuotesOf(std::string_view bytes, std::string& out) {
  for (char c : bytes)
    if (c != '"') out.push_back(c);
}

// A field that comma-text joining writes: in double quotes, its own doubled, when it holds a double
// quote, a comma or a byte of 1 to 32.
void AppendJoined(std::string_view field, std::string& out) {
  if (!std::any_of(field.begin(), field.end(), [](char c) { return c == '"' || c == ',' || Blank(c); })) {
    out.append(field);
    return;
  }
  out.push_back('"');
  for (char c : field) {
    if (c == '"') out.push_back('"');
    out.push_back(c);
  }
  out.push_back('"');
}

}  // namespace

void CommaRecord::Reset(std::string_view raw) {
  raw_ = raw;
  known_ = 0;
  next_ = 0;
  scannedToEnd_ = false;
  setCount_ = 0;
}

size_t CommaRecord::Comma(size_t k) const {
  if (k >= known_ && known_ < kCached && !scannedToEnd_) {
    // Locates the commas up to comma k, eight bytes at a time; a word's commas are all taken, so that
    // the next scan goes on behind the word.
    const char* data = raw_.data();
    const size_t n = raw_.size();
    size_t i = next_;
    const size_t wanted = std::min(k + 1, kCached);
    if constexpr (std::endian::native == std::endian::little) {
      for (; i + 8 <= n && known_ < wanted; i += 8) {
        uint64_t word;
        std::memcpy(&word, data + i, 8);
        uint64_t hits = byte_scan::BytesEqual(word, ',');
        if (static_cast<size_t>(std::popcount(hits)) > kCached - known_) break;  // would overflow: byte by byte
        for (; hits != 0; hits &= hits - 1)
          commas_[known_++] = static_cast<uint32_t>(i + static_cast<size_t>(std::countr_zero(hits) >> 3));
      }
    }
    for (; i < n && known_ < wanted; ++i)
      if (data[i] == ',') commas_[known_++] = static_cast<uint32_t>(i);
    next_ = i;
    if (known_ < wanted) scannedToEnd_ = true;
  }
  if (k < known_) return commas_[k];
  if (scannedToEnd_) return npos;
  size_t at = commas_[kCached - 1];
  for (size_t j = kCached - 1; j < k && at != npos; ++j) at = raw_.find(',', at + 1);
  return at;
}

bool CommaRecord::HasFields(size_t count) const {
  return count <= 1 || Comma(count - 2) != npos;
}

std::string_view CommaRecord::RawField(size_t index) const {
  const size_t start = index == 0 ? 0 : Comma(index - 1) + 1;
  const size_t end = Comma(index);
  return raw_.substr(start, end == npos ? npos : end - start);
}

std::string_view CommaRecord::Field(size_t index, std::string& scratch) const {
  const std::string_view field = RawField(index);
  if (field.find('"') == npos) return field;
  scratch.clear();
  AppendWithoutQuotesOf(field, scratch);
  return scratch;
}

void CommaRecord::Set(size_t index, std::string_view value) {
  for (size_t k = 0; k < setCount_; ++k)
    if (set_[k].first == index) {
      set_[k].second = value;
      return;
    }
  set_.at(setCount_++) = {index, value};
}

const std::string_view* CommaRecord::SetValue(size_t index) const {
  for (size_t k = 0; k < setCount_; ++k)
    if (set_[k].first == index) return &set_[k].second;
  return nullptr;
}

template <class AppendValue>
void CommaRecord::AppendSpliced(std::string& out, const AppendValue& appendValue) const {
  std::array<std::pair<size_t, std::string_view>, kMaxSet> set = set_;
  std::sort(set.begin(), set.begin() + setCount_);
  size_t done = 0;
  for (size_t k = 0; k < setCount_; ++k) {
    const std::string_view field = RawField(set[k].first);
    const size_t start = static_cast<size_t>(field.data() - raw_.data());
    out.append(raw_.substr(done, start - done));
    appendValue(set[k].second, out);
    done = start + field.size();
  }
  out.append(raw_.substr(done));
}

void CommaRecord::AppendCommaText(std::string& out) const {
  if (setCount_ == 0 && !raw_.empty() && IsPlain(raw_)) {
    out.append(raw_);  // what the split and the join give back
    return;
  }
  if (!HasFields(2)) {
    // One field; empty, it is written as two double quotes.
    std::string scratch;
    const std::string_view* value = SetValue(0);
    const std::string_view field = value ? *value : Field(0, scratch);
    if (field.empty())
      out.append("\"\"");
    else
      AppendJoined(field, out);
    return;
  }
  if (IsPlain(raw_)) {
    // Only the fields set change: the bytes around them are copied as they stand.
    AppendSpliced(out, AppendJoined);
    return;
  }
  // Quotes to drop or blanks to quote: byte by byte into room made once. A field is at most three
  // times its bytes (one blank in quotes); a value set, twice and its quotes.
  size_t room = 3 * raw_.size() + 2;
  for (size_t k = 0; k < setCount_; ++k) room += 2 * set_[k].second.size() + 3;
  const size_t base = out.size();
  out.resize(base + room);
  char* const begin = out.data() + base;
  char* o = begin;
  size_t i = 0;
  const size_t n = raw_.size();
  for (size_t index = 0;; ++index) {
    if (index > 0) *o++ = ',';
    if (const std::string_view* value = SetValue(index)) {
      const bool quote =
          std::any_of(value->begin(), value->end(), [](char c) { return c == '"' || c == ',' || Blank(c); });
      if (quote) *o++ = '"';
      for (char c : *value) {
        if (c == '"') *o++ = '"';
        *o++ = c;
      }
      if (quote) *o++ = '"';
      while (i < n && raw_[i] != ',') ++i;
    } else {
      char* const start = o;
      bool blank = false;
      for (; i < n && raw_[i] != ','; ++i) {
        const char c = raw_[i];
        if (c == '"') continue;
        blank |= Blank(c);
        *o++ = c;
      }
      if (blank) {
        std::memmove(start + 1, start, static_cast<size_t>(o - start));
        *start = '"';
        o += 1;
        *o++ = '"';
      }
    }
    if (i >= n) break;
    ++i;  // the comma
  }
  out.resize(base + static_cast<size_t>(o - begin));
}

void CommaRecord::AppendWithoutQuotes(std::string& out) const {
  const size_t from = out.size();
  AppendSpliced(out, [](std::string_view value, std::string& to) { to.append(value); });
  if (std::memchr(out.data() + from, '"', out.size() - from))
    out.erase(std::remove(out.begin() + static_cast<std::ptrdiff_t>(from), out.end(), '"'), out.end());
}

}  // namespace tolvik

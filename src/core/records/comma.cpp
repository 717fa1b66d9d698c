#include "core/records/comma.h"

#include <algorithm>
#include <cstring>

namespace tolvik {

namespace {

constexpr size_t npos = std::string_view::npos;

bool Blank(char c) {
  const auto code = static_cast<unsigned char>(c);
  return code >= 1 && code <= 32;
}

// No double quote and no byte of 1 to 32: GetCommaTxt drops nothing and the join quotes nothing.
bool IsPlain(std::string_view raw) {
  for (char c : raw)
    if (c == '"' || Blank(c)) return false;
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
  scannedToEnd_ = false;
  setCount_ = 0;
}

size_t CommaRecord::Comma(size_t k) const {
  while (known_ <= k && known_ < kCached && !scannedToEnd_) {
    const size_t from = known_ ? commas_[known_ - 1] + 1 : 0;
    const void* comma = std::memchr(raw_.data() + from, ',', raw_.size() - from);
    if (!comma) {
      scannedToEnd_ = true;
      break;
    }
    commas_[known_++] = static_cast<uint32_t>(static_cast<const char*>(comma) - raw_.data());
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
  // Quotes to drop or blanks to quote: field by field.
  size_t start = 0;
  for (size_t index = 0;; ++index) {
    const size_t comma = raw_.find(',', start);
    const std::string_view field = raw_.substr(start, comma == npos ? npos : comma - start);
    if (index > 0) out.push_back(',');
    if (const std::string_view* value = SetValue(index)) {
      AppendJoined(*value, out);
    } else if (std::any_of(field.begin(), field.end(), Blank)) {
      out.push_back('"');
      AppendWithoutQuotesOf(field, out);
      out.push_back('"');
    } else {
      AppendWithoutQuotesOf(field, out);
    }
    if (comma == npos) break;
    start = comma + 1;
  }
}

void CommaRecord::AppendWithoutQuotes(std::string& out) const {
  const size_t from = out.size();
  AppendSpliced(out, [](std::string_view value, std::string& to) { to.append(value); });
  if (std::memchr(out.data() + from, '"', out.size() - from))
    out.erase(std::remove(out.begin() + static_cast<std::ptrdiff_t>(from), out.end(), '"'), out.end());
}

}  // namespace tolvik

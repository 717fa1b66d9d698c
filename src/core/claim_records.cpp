/*
 * Reads a claim file line by line and tells the record kind from the first field alone. Next keeps
 * the raw line and its kind; Fields splits that line only when asked, so lines of no interest cost
 * no split.
 */
#include "core/claim_records.h"

#include <cstring>

#include "core/comma.h"
#include "core/error.h"
#include "core/text.h"
#include "core/utf.h"

namespace tolvik {

namespace {
std::u16string_view IdName(RecordId id) {
  switch (id) {
    case RecordId::IR:
      return u"IR";
    case RecordId::RE:
      return u"RE";
    case RecordId::HO:
      return u"HO";
    case RecordId::KO:
      return u"KO";
    case RecordId::SJ:
      return u"SJ";
    case RecordId::CO:
      return u"CO";
    default:
      return u"";
  }
}
}  // namespace

// Quotes are skipped and exactly two characters must remain before the first comma, or the line's
// end: "RE",1 gives RE, while R,1 and REX,1 give Other.
RecordId IdOf(std::string_view raw) {
  const void* comma = std::memchr(raw.data(), ',', raw.size());
  size_t end = comma ? static_cast<size_t>(static_cast<const char*>(comma) - raw.data()) : raw.size();
  char id[2];
  size_t n = 0;
  for (size_t i = 0; i < end; ++i) {
    if (raw[i] == '"') continue;
    if (n == 2) return RecordId::Other;
    id[n++] = raw[i];
  }
  if (n != 2) return RecordId::Other;
  switch (id[0]) {
    case 'I':
      return id[1] == 'R' ? RecordId::IR : RecordId::Other;
    case 'R':
      return id[1] == 'E' ? RecordId::RE : RecordId::Other;
    case 'H':
      return id[1] == 'O' ? RecordId::HO : RecordId::Other;
    case 'K':
      return id[1] == 'O' ? RecordId::KO : RecordId::Other;
    case 'S':
      return id[1] == 'J' ? RecordId::SJ : RecordId::Other;
    case 'C':
      return id[1] == 'O' ? RecordId::CO : RecordId::Other;
    default:
      return RecordId::Other;
  }
}

bool ClaimReader::Next() {
  if (!reader_.Next(raw_)) return false;
  ++lineNo_;
  id_ = IdOf(raw_);
  return true;
}

// count is a minimum; extra fields pass. The returned vector is reused, so the next call
// overwrites it.
std::vector<std::string>& ClaimReader::Fields(size_t count) {
  fields_.clear();
  GetCommaTxt(std::string_view(raw_), fields_);
  if (fields_.size() >= count) return fields_;
  throw Error(std::u16string(IdName(id_)) + u"レコードの項目が足りません（" + IntText(static_cast<int64_t>(lineNo_)) +
              u"行目）：" + FromPath(file_));
}

}  // namespace tolvik

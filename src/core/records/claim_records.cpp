/*
 * Walks a claim file line by line, tells each record by its identifier and looks for fields only
 * when asked. Fields works on the line and identifier that Next stored, so Next must have returned
 * true first. The field record views those same bytes and goes stale with the following Next.
 */
#include "core/records/claim_records.h"

#include <cstring>

#include "core/files/error.h"
#include "core/records/comma.h"
#include "core/text/text.h"
#include "core/text/utf.h"

namespace tolvik {

namespace {

struct KnownId {
  RecordId id;
  std::string_view bytes;
  std::u16string_view name;
};
constexpr KnownId kKnownIds[] = {
    {RecordId::IR, "IR", u"IR"}, {RecordId::RE, "RE", u"RE"}, {RecordId::HO, "HO", u"HO"},
    {RecordId::KO, "KO", u"KO"}, {RecordId::SJ, "SJ", u"SJ"}, {RecordId::CO, "CO", u"CO"},
};

std::u16string_view IdName(RecordId id) {
  for (const auto& known : kKnownIds)
    if (known.id == id) return known.name;
  return u"";
}

}  // namespace

RecordId IdOf(std::string_view raw) {
  // The common record: two letters and a comma.
  if (raw.size() >= 3 && raw[2] == ',' && raw[0] != '"' && raw[1] != '"') {
    for (const auto& known : kKnownIds)
      if (known.bytes == raw.substr(0, 2)) return known.id;
    return RecordId::Other;
  }
  // Quoted or odd identifiers come here: "RE",1 loses its quotes and gives RE, while REX,1 is
  // given up at its third letter.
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
  for (const auto& known : kKnownIds)
    if (known.bytes == std::string_view(id, 2)) return known.id;
  return RecordId::Other;
}

bool ClaimReader::Next() {
  if (!reader_.Next(raw_)) return false;
  ++lineNo_;
  id_ = IdOf(raw_);
  return true;
}

CommaRecord& ClaimReader::Fields(size_t count) {
  // Resetting also forgets fields set earlier on this line, so a second call starts again from the
  // raw bytes.
  fields_.Reset(raw_);
  if (fields_.HasFields(count)) return fields_;
  throw Error(std::u16string(IdName(id_)) + u"レコードの項目が足りません（" + IntText(static_cast<int64_t>(lineNo_)) +
              u"行目）：" + FromPath(file_));
}

}  // namespace tolvik

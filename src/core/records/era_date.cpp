/*
 * Converts between era years and Western years by adding or subtracting one shared offset.
 */
#include "core/records/era_date.h"

#include "core/files/error.h"
#include "core/text/text.h"

namespace tolvik {

namespace {
constexpr int kEraOffset = 2018;
}

std::u16string IFGetHzk25(std::u16string_view eraDate) {
  if (eraDate.size() != 6) return {};
  if (Trim(eraDate) == u"000000") return {};
  auto year = ParseInt32(eraDate.substr(0, 2));
  if (!year) throw Error(u"和暦の日付を変換できません：" + std::u16string(eraDate));
  // "010501" gives 1 + 2018 = 2019, then the copied "0501": "20190501".
  return IntText(static_cast<int64_t>(*year) + kEraOffset) + std::u16string(eraDate.substr(2));
}

int EraYear(int westernYear) {
  return westernYear - kEraOffset;
}

}  // namespace tolvik

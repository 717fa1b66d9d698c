/*
 * Builds a four-record claim file in memory; only the Japanese fields pass through Sjis, while
 * kind and chart go in as given.
 */
#include "claim_files.h"

#include "support/temp_dir.h"

namespace tolvik::ui::test {

std::string ClaimFile(char kind, const std::string& chart) {
  using tolvik::test::Sjis;
  return std::string("IR,") + kind + ",13,1,1234567,00," + Sjis(u"ＡＢＣ医院") + ",50712,00,0312345678\r\n" +
         "RE,7,1112,50712," + Sjis(u"山田\u3000太郎") + ",1,19700101,,,,,,," + chart + ",,\r\n" +
         "HO,06131234,12,3456,1,220\r\n" + "SJ," + Sjis(u"症状詳記") + "\r\n";
}

}  // namespace tolvik::ui::test

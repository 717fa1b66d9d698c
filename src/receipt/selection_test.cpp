/*
 * Classifies a claim file by one character of its first line, throwing when there is no line at
 * all.
 */
#include "core/files/error.h"
#include "core/files/text_file.h"
#include "core/text/utf.h"
#include "receipt/claim_tools.h"

namespace tolvik::receipt {

SelectionKind SelectionTest(const std::filesystem::path& file) {
  const std::vector<std::u16string> lines = ReadLeadingLinesByBom(file, 1);
  if (lines.empty()) throw Error(u"レセ電データに行がありません：" + FromPath(file));
  const std::u16string& first = lines.front();
  // Guards the index 3 below: "abc" gives Neither, "abc1" gives Shaho.
  if (first.size() < 4) return SelectionKind::Neither;
  if (first[3] == u'1') return SelectionKind::Shaho;
  if (first[3] == u'2') return SelectionKind::Kokuho;
  return SelectionKind::Neither;
}

}  // namespace tolvik::receipt

// The FF readers: converter 1, both converter-2 layouts, the file choice, the anonymizer and the
// hidden plain-CSV export on arbitrary bytes. Only tolvik::Error may come out of them.

#include <cstdint>

#include "checkup/convert1.h"
#include "checkup/convert2.h"
#include "checkup/new_layout.h"
#include "checkup/old_layout.h"
#include "checkup/source_anonymizer.h"
#include "core/files/error.h"
#include "core/text/utf.h"
#include "scratch.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace tolvik;
  const auto& dir = fuzz::ScratchDir();
  auto ff = fuzz::WriteScratch("ff.txt", data, size);
  Workspace ws = Workspace::InFolder(dir);
  ws.receiptList = ff;  // the same bytes as the receipt list: no second file to write
  checkup::ConvertTSVtoCSV_Reorder(ff, dir / "old.csv", checkup::OLD_COLUMN_ORDER);
  checkup::ConvertNewFmt(ff, dir / "new.csv", ws.receiptList);
  checkup::BlankSecondColumn(ff, dir / "ano.txt");
  checkup::ChooseFfFile(FromPath(ff));
  try {
    checkup::CreateCarteCsv(ws, FromPath(ff));  // a non-number measurement or an unusable year-month stops it
  } catch (const Error&) {
  }
  try {
    checkup::ExportPlainCsv(ws, FromPath(ff));
  } catch (const Error&) {
  }
  return 0;
}

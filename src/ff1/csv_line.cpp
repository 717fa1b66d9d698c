/*
 * Encodes text as CP932, and saves lines that are already encoded as a CRLF file through an atomic
 * writer.
 */
#include "ff1/csv_line.h"

#include "core/files/atomic_file.h"
#include "core/text/cp932.h"
#include "core/files/error.h"

namespace tolvik::ff1 {

std::string Utf16ToCP932BytesLossy(std::u16string_view S) {
  return EncodeCp932(S);
}

void SaveStringListAsCP932Lossy(const std::vector<std::string>& SL, const std::filesystem::path& FileName) {
  std::filesystem::path folder = FileName.parent_path();
  std::error_code ec;
  // A bare file name has no parent folder to create; it is written relative to the current
  // directory.
  if (!folder.empty() && !std::filesystem::is_directory(folder, ec)) {
    std::filesystem::create_directories(folder, ec);
    if (ec) ThrowIoError(u"フォルダを作成できません", folder, ec.value());
  }
  AtomicFileWriter out(FileName);
  for (const std::string& line : SL) {
    out.Write(line);
    out.Write("\r\n");
  }
  out.Commit();
}

}  // namespace tolvik::ff1

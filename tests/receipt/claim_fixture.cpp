/*
 * Reads back what a run left in the output folder of a ClaimFolder: the bytes of one file, or the
 * names found there without user.ini.
 */
#include "claim_fixture.h"

#include <algorithm>

#include "core/text/utf.h"

namespace tolvik::receipt::test {

std::string ClaimFolder::Output(const std::u16string& name) const {
  return tolvik::test::ReadBytes(ws.outputDir / ToPath(name));
}

std::vector<std::u16string> ClaimFolder::Outputs() const {
  std::vector<std::u16string> names;
  for (const auto& e : std::filesystem::directory_iterator(ws.outputDir))
    if (e.path().filename() != "user.ini") names.push_back(FromPath(e.path().filename()));
  // Directory iteration has no fixed order, so tests can compare with a written list only after
  // sorting.
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace tolvik::receipt::test

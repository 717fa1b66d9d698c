// The one check of an output name made from file content, typed text or an input's name.

#include "core/files/output_name.h"

#include <gtest/gtest.h>

#include "core/files/error.h"
#include "core/text/utf.h"

namespace tolvik {
namespace {

std::u16string Refusal(std::u16string_view name) {
  try {
    CheckOutputName(name);
  } catch (const Error& e) {
    EXPECT_FALSE(IsPlainFileName(name)) << ToUtf8(name);
    return e.text();
  }
  EXPECT_TRUE(IsPlainFileName(name)) << ToUtf8(name);
  return {};
}

TEST(OutputName, PlainFileNamesPass) {
  for (std::u16string_view ok : {u"50712_1.UKE", u"(50712\u63d0\u51fa_\u793e\u4fdd)RECEIPTC.uke", u"a..b", u".hidden",
                                 u" lead", u"FFano.txt", u"\u3000x\u3000", u"CONSOLE.txt", u"NULL", u"COM10", u"LPT0",
                                 u"COM", u"xCON", u"CON_1.UKE", u"AUXR.txt", u"202405_carte.csv"})
    EXPECT_EQ(Refusal(ok), u"") << ToUtf8(ok);
}

TEST(OutputName, EachRefusalNamesItsReasonAndTheName) {
  const std::u16string chars = u"出力ファイル名に使えない文字があります：";
  const std::u16string end = u"出力ファイル名の末尾に「.」や空白は使えません：";
  const std::u16string device =
      u"出力ファイル名にWindowsの装置名（CON、PRN、AUX、NUL、COM1～COM9、LPT1～LPT9）は使えません：";
  const std::pair<std::u16string, std::u16string> cases[] = {
      {u"", chars},
      {u".", chars + u"."},
      {u"..", chars + u".."},
      {u"2024/05_carte.csv", chars + u"2024/05_carte.csv"},
      {u"a\\b", chars + u"a\\b"},
      {u"c:d", chars + u"c:d"},
      {u"a*", chars + u"a*"},
      {u"a?", chars + u"a?"},
      {u"\"q\"", chars + u"\"q\""},
      {u"<", chars + u"<"},
      {u">", chars + u">"},
      {u"|", chars + u"|"},
      // Control characters are named, not printed.
      {std::u16string(u"50") + u'\0' + u"712_carte.csv", chars + u"50<U+0000>712_carte.csv"},
      {u"tab\t", chars + u"tab<U+0009>"},
      {u"del\x7F", chars + u"del<U+007F>"},
      // Windows drops a final dot or blank: the file would get another name.
      {u"FFano.", end + u"FFano."},
      {u"a ", end + u"a "},
      {u"a.txt. ", end + u"a.txt. "},
      {u"...", end + u"..."},
      // Windows opens a device for these, in any case, with any extension.
      {u"CON", device + u"CON"},
      {u"prn.csv", device + u"prn.csv"},
      {u"Aux.tar.gz", device + u"Aux.tar.gz"},
      {u"nul", device + u"nul"},
      {u"NUL .txt", device + u"NUL .txt"},
      {u"COM1", device + u"COM1"},
      {u"com9.UKE", device + u"com9.UKE"},
      {u"LPT5_carte.csv.x", u""},  // the name before the first dot is LPT5_carte
      {u"LPT5.csv", device + u"LPT5.csv"},
      {u"COM\u00B9", device + u"COM\u00B9"},
      {u"lpt\u00B3.txt", device + u"lpt\u00B3.txt"},
      {u"CONIN$", device + u"CONIN$"},
      {u"conout$.log", device + u"conout$.log"},
  };
  for (const auto& [name, text] : cases) EXPECT_EQ(Refusal(name), text) << ToUtf8(name);
}

TEST(OutputName, AFolderNameFromContentIsMadePlain) {
  const std::pair<std::u16string, std::u16string> cases[] = {
      {u"1234567_\u533b\u9662", u"1234567_\u533b\u9662"},
      {u"12/34:x?", u"12_34_x_"},
      {u"a\tb", u"a_b"},
      {u"\u533b\u9662.", u"\u533b\u9662_"},  // Windows would make the folder "医院"
      {u"abc . ", u"abc___"},
      {u"a.b", u"a.b"},
  };
  for (const auto& [name, folder] : cases) EXPECT_EQ(SanitizeFolderName(name), folder) << ToUtf8(name);
}

}  // namespace
}  // namespace tolvik

#include "lists/tokutei.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>

#include "checkup/new_header.h"
#include "core/files/error.h"
#include "core/text/utf.h"
#include "lists/target_month.h"
#include "support/account_fixtures.h"
#include "support/outcome.h"
#include "support/temp_dir.h"

namespace tolvik::lists::tokutei {
namespace {

using test::Sjis;
using test::TempDir;

constexpr char kCheckupHeader[] = "患者番号,氏名,性別,特定健診受診年月,年齢,備考\n";

// The import line of one patient: 100 columns, all empty but number, name, day, "1" and the month.
std::string ImportLine(std::u16string_view karte, std::u16string_view name, std::u16string_view yearMonth,
                       std::u16string_view day = u"20240501") {
  std::u16string line = std::u16string(karte) + u"," + std::u16string(name) + u"," + std::u16string(day);
  for (int column = 3; column < 97; ++column) line += u",";
  line += u",1," + std::u16string(yearMonth) + u",";
  return Sjis(line) + "\r\n";
}

std::string Header() {
  return Sjis(checkup::NEW_HEADER) + "\r\n";
}

class TokuteiTest : public ::testing::Test {
 protected:
  std::u16string Path(std::string_view name) const { return FromPath(dir / std::string(name)); }
  std::u16string Write(std::string_view name, std::string_view bytes) const {
    dir.Write(std::string(name), bytes);
    return Path(name);
  }
  std::string Output(std::string_view yearMonth) const {
    return dir.Read(ToPath(FromUtf8(yearMonth) + u"_carte_特定健診.csv"));
  }
  size_t FileCount() const { return std::distance(std::filesystem::directory_iterator(dir.path()), {}); }

  TempDir dir;
  Workspace ws = Workspace::InFolder(dir.path(), {2024, 5, 15});
};

TEST_F(TokuteiTest, PicksThePatientsOfTheHalfYearAgedFortyToSeventyFour) {
  std::string checkup = std::string("\xef\xbb\xbf") + kCheckupHeader +
                        "1,月初,M,202311,50,x\n"  // the first month of the half year
                        "2,前月,M,202310,50,x\n"  // one month too early
                        "3,当月,M,202405,50,x\n"  // the target month
                        "4,翌月,M,202406,50,x\n"  // after it
                        "5,四十,M,202401,40,x\n"
                        "6,七四,M,202401,74,x\n"
                        "7,三九,M,202401,39,x\n"
                        "8,七五,M,202401,75,x\n"
                        "9,空,M,202401,,x\n"
                        "10,文字,M,202401,abc,x\n"
                        "11,五項,M,202401,50\n"         // five fields
                        "12, 六項 ,M, 202401 , 50 ,\n"  // six fields, the last empty; values trimmed
                        "13,七桁,M,2024011,50,x\n"
                        "14,,M,202401,50,x\n"    // no name
                        ",無番,M,202401,50,x\n"  // no number
                        "   \n"
                        "15,\"引用\",M,202401,50,x\n";  // quotes are ordinary characters
  auto run = Cnv(ws, u"06", u"05", Write("tk.csv", checkup), u"");

  ASSERT_FALSE(tolvik::test::Refusal(run));
  EXPECT_FALSE(tolvik::test::Information(run));
  EXPECT_EQ(tolvik::test::Output1(run), u"202405_carte_特定健診.csv");
  EXPECT_EQ(tolvik::test::Message(run), u"202405_carte_特定健診.csvが作成されました");
  EXPECT_EQ(Output("202405"), Header() + ImportLine(u"1", u"月初", u"202311") + ImportLine(u"5", u"四十", u"202401") +
                                  ImportLine(u"6", u"七四", u"202401") + ImportLine(u"12", u"六項", u"202401") +
                                  ImportLine(u"15", u"\"引用\"", u"202401") + ImportLine(u"3", u"当月", u"202405"));
}

TEST_F(TokuteiTest, MergesAPatientsLinesUnderItsCanonicalNumber) {
  std::string checkup = std::string(kCheckupHeader) +
                        "0000012345,古い名,M,202312,50,x\n"
                        "20,二十,M,202402,50,x\n"
                        "12345,新しい名,M,202402,50,x\n"
                        "12345,最後の名,M,202401,50,x\n"  // an earlier month keeps the latest one
                        "0000000000,零,M,202403,50,x\n"
                        "0,零二,M,202403,50,x\n"
                        "ABC,英字,M,202401,50,x\n"
                        "21,同月,M,202402,50,x\n";
  auto run = Cnv(ws, u"06", u"05", Write("tk.csv", checkup), u"");
  ASSERT_FALSE(tolvik::test::Refusal(run));
  // By latest month, then by the line on which each patient first qualified.
  EXPECT_EQ(Output("202405"), Header() + ImportLine(u"ABC", u"英字", u"202401") +
                                  ImportLine(u"12345", u"最後の名", u"202402") + ImportLine(u"20", u"二十", u"202402") +
                                  ImportLine(u"21", u"同月", u"202402") + ImportLine(u"0000000000", u"零", u"202403") +
                                  ImportLine(u"0", u"零二", u"202403"));
}

// Thousands of patients, with numbers long and short: each one is found again by its number when a
// later line raises its month or renames it, and all come out by month, then by first line.
TEST_F(TokuteiTest, KeepsEveryOneOfManyPatients) {
  constexpr int kPatients = 5000;
  auto number = [](int p, bool padded) {
    char text[32];
    if (p % 2 == 0)
      std::snprintf(text, sizeof text, "K%015d", p);  // not a number: kept as it stands
    else
      std::snprintf(text, sizeof text, padded ? "%010d" : "%d", p);
    return std::string(text);
  };
  std::string checkup = kCheckupHeader;
  for (int p = 0; p < kPatients; ++p)
    checkup += number(p, false) + ",a,M," + (p % 2 == 0 ? "202311" : "202312") + ",50,x\n";
  for (int p = kPatients - 1; p >= 0; --p)  // every patient again: a new name, a later month for some
    checkup += number(p, true) + ",b" + std::to_string(p) + ",M," + (p % 3 == 0 ? "202402" : "202311") + ",50,x\n";
  auto run = Cnv(ws, u"06", u"05", Write("tk.csv", checkup), u"");
  ASSERT_FALSE(tolvik::test::Refusal(run));

  std::string expected = Header();
  auto add = [&](int p, std::u16string_view month) {
    expected += ImportLine(FromUtf8(number(p, false)), FromUtf8("b" + std::to_string(p)), month);
  };
  for (int p = 0; p < kPatients; ++p)
    if (p % 3 != 0 && p % 2 == 0) add(p, u"202311");
  for (int p = 0; p < kPatients; ++p)
    if (p % 3 != 0 && p % 2 == 1) add(p, u"202312");
  for (int p = 0; p < kPatients; ++p)
    if (p % 3 == 0) add(p, u"202402");
  EXPECT_EQ(Output("202405"), expected);
}

TEST_F(TokuteiTest, AppendsTheAdditionalFileButItsHeaderAndEmptyLines) {
  std::u16string checkup = Write("tk.csv", std::string(kCheckupHeader) + "7,名,M,202405,60,x\n");
  std::string dataLine = "9,\x87\x9a\x85\x40,20240501";  // kept byte for byte
  struct Case {
    std::string additional;
    std::string appended;
  };
  const Case cases[] = {
      {Sjis(u"患者番号,氏名\r\n") + dataLine + "\r\n\r\n \r\n" + Sjis(u"患者番号\r\n"),
       dataLine + "\r\n" + Sjis(u"患者番号\r\n")},
      {Sjis(u"カルテ番号,x\n") + dataLine, dataLine + "\r\n"},
      {"\r\n" + Sjis(u"カルテ番号\r\n"), Sjis(u"カルテ番号\r\n")},  // the header test is on the first line only
      {"\xef\xbb\xbf" + dataLine + "\n", "\xef\xbb\xbf" + dataLine + "\r\n"},  // no mark is recognised
  };
  for (const auto& c : cases) {
    auto run = Cnv(ws, u" 06 ", u"05", checkup, Write("add.csv", c.additional));
    ASSERT_FALSE(tolvik::test::Refusal(run));
    EXPECT_EQ(Output("202405"), Header() + ImportLine(u"7", u"名", u"202405") + c.appended);
  }
}

TEST_F(TokuteiTest, WithoutPatientsWritesOnlyWhenTheAdditionalFileGivesLines) {
  std::u16string checkup = Write("tk.csv", std::string(kCheckupHeader) + "7,名,M,202301,60,x\n");
  auto run = Cnv(ws, u"06", u"05", checkup, u"");
  EXPECT_EQ(tolvik::test::Information(run), kNoPatient);
  EXPECT_FALSE(tolvik::test::Refusal(run));
  EXPECT_TRUE(tolvik::test::Output1(run).empty());
  EXPECT_FALSE(run.As<ToolRun::Delivered>()) << "no result window without an output";

  run = Cnv(ws, u"06", u"05", checkup, Write("add.csv", Sjis(u"患者番号\r\n\r\n")));
  EXPECT_EQ(tolvik::test::Information(run), kNoPatient);
  EXPECT_TRUE(tolvik::test::Output1(run).empty());
  EXPECT_FALSE(run.As<ToolRun::Delivered>());
  EXPECT_EQ(FileCount(), 2u);

  run = Cnv(ws, u"06", u"05", checkup, Write("add.csv", "1,a\r\n"));
  EXPECT_EQ(tolvik::test::Information(run), kNoPatient);
  EXPECT_EQ(tolvik::test::Output1(run), u"202405_carte_特定健診.csv");
  EXPECT_TRUE(run.As<ToolRun::Delivered>());
  EXPECT_EQ(Output("202405"), Header() + "1,a\r\n");
}

TEST_F(TokuteiTest, RefusalsWriteNothing) {
  std::u16string good = Write("tk.csv", std::string(kCheckupHeader) + "7,名,M,202405,60,x\n");
  std::u16string add = Write("add.csv", "1,a\r\n");
  std::u16string missing = Path("missing");
  struct Case {
    ToolRun run;
    const char16_t* warning;
  };
  const Case cases[] = {
      {Cnv(ws, u"06", u"05", missing, add), kNoCheckupFile},
      {Cnv(ws, u"6", u"05", missing, add), kNoCheckupFile},  // the files are checked first
      {Cnv(ws, u"06", u"05", FromPath(dir.path()), u""), kNoCheckupFile},
      {Cnv(ws, u"06", u"05", good, missing), kNoAdditionalFile},
      {Cnv(ws, u"6", u"05", good, u""), kBadTargetMonth},
      {Cnv(ws, u"06", u"13", good, u" "), kBadTargetMonth},
      {Cnv(ws, u"06", u"+5", good, u""), kBadTargetMonth},
      {Cnv(ws, u"06", u"05", Write("one.csv", kCheckupHeader), u""), kWrongCheckupFile},
      {Cnv(ws, u"06", u"05", Write("nomark.csv", "a,b\n7,名,M,202405,60,x\n"), u""), kWrongCheckupFile},
      {Cnv(ws, u"06", u"05", Write("sjis.csv", Sjis(u"特定健診受診年月\r\n7,名,M,202405,60,x\r\n")), u""),
       kWrongCheckupFile},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(tolvik::test::Refusal(c.run), c.warning);
    EXPECT_TRUE(tolvik::test::Output1(c.run).empty());
  }
  EXPECT_EQ(FileCount(), 5u);
}

// A run that ends in a warning or writes nothing never creates a file, so it ends the same way where
// no file can be made; only a run with lines to write meets the folder's failure.
TEST_F(TokuteiTest, ARunThatWritesNothingNeedsNoWritableFolder) {
  Workspace noFolder = Workspace::InFolder(dir / "missing", {2024, 5, 15});
  std::u16string noPatient = Write("none.csv", std::string(kCheckupHeader) + "7,名,M,202301,60,x\n");
  struct Case {
    const char* what;
    std::u16string checkup;
    std::u16string additional;
    std::optional<std::u16string> warning;
    std::optional<std::u16string> information;
  };
  const Case cases[] = {
      {"header only", Write("one.csv", kCheckupHeader), u"", kWrongCheckupFile, std::nullopt},
      {"no header mark", Write("nomark.csv", "a,b\n7,名,M,202405,60,x\n"), u"", kWrongCheckupFile, std::nullopt},
      {"no patient", noPatient, u"", std::nullopt, kNoPatient},
      {"no patient, additional header only", noPatient, Write("add.csv", Sjis(u"患者番号\r\n \r\n")), std::nullopt,
       kNoPatient},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ToolRun run = Cnv(noFolder, u"06", u"05", c.checkup, c.additional);
    EXPECT_EQ(tolvik::test::Refusal(run), c.warning);
    EXPECT_EQ(tolvik::test::Information(run), c.information);
    EXPECT_TRUE(tolvik::test::Output1(run).empty());
  }
  EXPECT_THROW(Cnv(noFolder, u"06", u"05", Write("tk.csv", std::string(kCheckupHeader) + "7,名,M,202405,60,x\n"), u""),
               Error);
  EXPECT_THROW(Cnv(noFolder, u"06", u"05", noPatient, Write("lines.csv", "1,a\r\n")), Error);
}

// The account: the qualifying patients written, the lines left out for their month or their age, the
// additional lines; a run that finds no patient tells it too.
TEST_F(TokuteiTest, TheAccountTellsThePatientsAndWhyLinesWereLeftOut) {
  namespace account = tolvik::test::account;
  const account::Fixture fixture = account::Tokutei();
  account::WriteAll(dir, fixture.inputs);
  ToolRun run = Cnv(ws, u"06", u"04", Path("checkup.csv"), Path("add.csv"));
  EXPECT_EQ(tolvik::test::Output1(run), u"202404_carte_特定健診.csv");
  EXPECT_EQ(account::SummaryLines(run.account), account::SummaryLines(fixture.account));

  ToolRun none = Cnv(ws, u"07", u"12", Path("checkup.csv"), u"");
  EXPECT_EQ(tolvik::test::Information(none), kNoPatient);
  EXPECT_EQ(account::SummaryLines(none.account),
            "該当した患者: 0件\n除いた行（受診年月が対象外）: 7件\n除いた行（年齢が40～74歳以外）: 0件\n");
}

}  // namespace
}  // namespace tolvik::lists::tokutei

/*
 * The tests run Conv2 on small claim files and compare the output bytes, name, kind and outcome.
 * Conv2 changes only field 13 of RE records: the selected mode cuts the chart number, then a
 * prefix rule read from the settings may rewrite it. IR records supply the month and kind for the
 * output name and go out as read. A missing file and then bad positions are refused before any
 * output, and a short record throws Error.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "claim_fixture.h"
#include "core/files/error.h"
#include "core/text/utf.h"
#include "receipt/claim_tools.h"
#include "support/account_fixtures.h"
#include "support/outcome.h"

namespace tolvik::receipt {
namespace {

using namespace test;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// The positions stay text, as typed into the boxes, so that a test can pass blanks, padding or
// letters. Modes that ignore them use the empty defaults.
BranchOptions Mode(int index, std::u16string start = u"", std::u16string end = u"") {
  return {index, std::move(start), std::move(end)};
}

TEST(Conv2, RewritesOnlyTheChartNumberAndKeepsEveryOtherRecordAsRead) {
  ClaimFolder f;
  auto re = ReFields(38, "12", " 123-01");
  re[9] = "a b";                // the joining quotes a field with a blank, and the quotes stay
  re[20] = "\xED\x40\x85\x40";  // an extension code and bytes that are not CP932, kept
  re[36] = " ";
  std::vector<std::string> lines = {
      "IR,\"1\", 13,1,1234567,00," + Sjis(u"ＡＢＣ医院") + ",50712,00,03 1234",
      "HO,06131234,\"ab c\",1234 ,1, 220",
      "SJ,\"\xED\x40\",  ",
      "CO,\x85\x40\xFF",
      "SY,\"\xFA\x5C\x87\x90\"",
      "",
  };
  // The quoted "RE" is still recognised as the type. After the 0x1A byte comes an RE record of two
  // fields, which would stop the run as too short if reading went on past that byte.
  std::string input = Crlf({lines[0], "\"RE\"," + Rec(re).substr(3)}) + Crlf({lines.begin() + 1, lines.end()}) +
                      "SI,1\r2\n\x1A"
                      "RE,after the end\r\n";
  ClaimRun run = Conv2(f.ws, f.Input("s.UKE", input), Mode(0));

  EXPECT_FALSE(tolvik::test::Refusal(run.run));
  EXPECT_EQ(run.OutputName(), u"(50712提出_社保)RECEIPTC.uke");
  EXPECT_EQ(run.kind, ClaimKind::Shaho);
  EXPECT_EQ(tolvik::test::Message(run.run), u"社保と国保の枝番除去ファイルが作成されました");
  // The RE record is joined anew, so fields 9 and 36 gain quotes for their blanks. Conv writes its
  // RE records without them.
  auto want = re;
  want[9] = "\"a b\"";
  want[13] = "123";
  want[36] = "\" \"";
  EXPECT_EQ(f.Output(run.OutputName()),
            Crlf({lines[0], Rec(want)}) + Crlf({lines.begin() + 1, lines.end()}) + "SI,12\r\n");
  EXPECT_THAT(f.Outputs(), ElementsAre(u"(50712提出_社保)RECEIPTC.uke"));
}

struct ChartCase {
  BranchOptions options;
  std::string asRead;  // field 13 in the file
  std::string out;     // field 13 in the output, as the joining writes it
};

// Mode 0 drops half-width blanks and cuts at the first -, / or *. Modes 1 and 2 keep the
// characters from start to end, counted from 1: mode 1 counts in the trimmed text, mode 2 in the
// text as read, so 1 to 5 of "  12345-01" gives 12345 or 123. If the start is not below the end,
// or either is negative, nothing is cut. The prefix rule runs last: ｾ followed only by digits
// becomes 9 with the digits padded to five, so ｾ12-01 in mode 0 gives 900012.
TEST(Conv2, ChartNumberByModeAndPrefixRule) {
  const std::string se = "\xBE";  // ｾ
  const ChartCase cases[] = {
      {Mode(0), "12-3/4*5", "12"},
      {Mode(0), "1 2 3", "123"},
      {Mode(0), "123/45", "123"},
      {Mode(0), " 12 * 3", "12"},
      {Mode(0),
       "12\x81\x7C"
       "3",
       "12\x81\x7C"
       "3"},  // a full-width hyphen does not count
      {Mode(0),
       "12\x81\x40"
       "3",
       "12\x81\x40"
       "3"},  // nor does a full-width space
      {Mode(1, u"1", u"5"), "  12345-01", "12345"},
      {Mode(2, u"1", u"5"), "  12345-01", "123"},
      {Mode(2, u" 3 ", u" 7 "), "  12345-01", "12345"},  // the boxes are trimmed before reading
      {Mode(1, u"3", u"3"), " 12345 ", "12345"},
      {Mode(2, u"5", u"3"), " 12345 ", "12345"},
      {Mode(1, u"-1", u"3"), " 12345", "12345"},
      {Mode(2, u"2", u"-3"), " 12345", "12345"},
      {Mode(1, u"2", u"10"), "123", "23"},
      {Mode(1, u"5", u"9"), "123", ""},
      {Mode(1, u"2", u"3"), "\xB1\x82\x50\x82\x51\x82\x52", "\x82\x50\x82\x51"},  // characters, not bytes
      {Mode(1, u"1", u"3"), "1 2345", "\"1 2\""},
      {Mode(-1), se + "123", "900123"},
      {Mode(-1), se + " 12", "900012"},
      {Mode(-1),
       se + "\x81\x40"
            "12",
       "900012"},
      {Mode(-1), se + "1234567", "91234567"},
      {Mode(-1), " " + se + "12A ", se + "12A"},
      {Mode(-1), "A123", "A123"},
      {Mode(-1), se, se},
      {Mode(-1), se + " ", se},
      {Mode(-1), se + "\x82\x50\x82\x51\x82\x52", se + "\x82\x50\x82\x51\x82\x52"},
      {Mode(-1), " 1 2 ", "\"1 2\""},
      {Mode(-1), "\xED\x40\x85\x40", "\xED\x40\x85\x40"},  // unchanged: the bytes as read
      {Mode(0), se + "12-01", "900012"},
      {Mode(1, u"1", u"4"), se + "123-01", "900123"},
      {Mode(7), " 12-3 ", "12-3"},  // an index outside the list counts as no selection
  };
  for (const auto& c : cases) {
    ClaimFolder f;
    // Fourteen fields is the shortest RE record that still holds field 13, so nothing follows the
    // chart number here.
    ClaimRun run = Conv2(f.ws, f.Input("s.UKE", Crlf({Rec(ReFields(14, "1", c.asRead))})), c.options);
    auto want = ReFields(14, "1", c.out);
    EXPECT_EQ(f.Output(run.OutputName()), Crlf({Rec(want)})) << "mode " << c.options.modeIndex << " field " << c.asRead;
  }
}

// An empty CHR or NUM switches the rule off. LEN is the padded width of the digits: 3 turns ｾ12
// into 9012, text that is no number falls back to five digits, and -2 pads nothing. Section and
// key names ignore case, the blank after X is trimmed, and both CHR and NUM may be double-byte
// characters.
TEST(Conv2, PrefixRuleReadsItsSettings) {
  struct Case {
    std::string ini;
    std::string asRead;
    std::string out;
  };
  const Case cases[] = {
      {"[KNJPFX]\r\nCHR=\r\n",
       "\xBE"
       "123",
       "\xBE"
       "123"},
      {"[KNJPFX]\r\nNUM=\r\n",
       "\xBE"
       "123",
       "\xBE"
       "123"},
      {"[KNJPFX]\r\nLEN=3\r\n",
       "\xBE"
       "12",
       "9012"},
      {"[KNJPFX]\r\nLEN=x\r\n",
       "\xBE"
       "12",
       "900012"},
      {"[KNJPFX]\r\nLEN=-2\r\n",
       "\xBE"
       "12",
       "912"},
      {"[knjpfx]\r\nchr=K\r\nnum=X \r\n", "K 1", "X00001"},
      {"[KNJPFX]\r\nCHR=" + Sjis(u"患") + "\r\nNUM=" + Sjis(u"９") + "\r\n", Sjis(u"患") + "12", Sjis(u"９") + "00012"},
  };
  for (const auto& c : cases) {
    ClaimFolder f;
    // The settings must be in place before the run. Mode -1 makes no cut, so any change to the
    // number beyond trimming comes from the prefix rule.
    tolvik::test::WriteBytes(f.ws.settingsFile, c.ini);
    ClaimRun run = Conv2(f.ws, f.Input("s.UKE", Crlf({Rec(ReFields(14, "1", c.asRead))})), Mode(-1));
    EXPECT_EQ(f.Output(run.OutputName()), Crlf({Rec(ReFields(14, "1", c.out))})) << c.ini;
  }
}

// Zero, fractions and full-width digits are refused, but a negative number passes the check and
// later leaves the chart number uncut. Modes 0 and -1 never look at the boxes, whatever they hold.
TEST(Conv2, PositionBoxesAreCheckedInModesOneAndTwo) {
  struct Case {
    BranchOptions options;
    const char16_t* warning;  // nullptr: the run writes its output
  };
  const Case cases[] = {
      {Mode(1, u"", u"5"), u"値が空欄です"},
      {Mode(2, u"1", u" \t"), u"値が空欄です"},
      {Mode(1, u"abc", u""), u"値が空欄です"},  // emptiness comes first
      {Mode(1, u"abc", u"5"), u"正しい数字を入力して下さい"},
      {Mode(2, u"0", u"5"), u"正しい数字を入力して下さい"},
      {Mode(1, u"1", u"0"), u"正しい数字を入力して下さい"},
      {Mode(2, u"1", u"1.5"), u"正しい数字を入力して下さい"},
      {Mode(1, u"\uFF11", u"5"), u"正しい数字を入力して下さい"},
      {Mode(1, u"-1", u"3"), nullptr},
      {Mode(0, u"", u"abc"), nullptr},
      {Mode(-1, u"0", u""), nullptr},
  };
  for (const auto& c : cases) {
    ClaimFolder f;
    ClaimRun run = Conv2(f.ws, f.Input("s.UKE", Crlf({"IR,1,13,1,1,00,A,50712,00,1"})), c.options);
    if (c.warning) {
      EXPECT_EQ(tolvik::test::Refusal(run.run), c.warning);
      EXPECT_TRUE(f.Outputs().empty());
    } else {
      EXPECT_FALSE(tolvik::test::Refusal(run.run));
      EXPECT_EQ(f.Outputs().size(), 1u);
    }
  }
}

// The first call is wrong in both ways, with no path and empty boxes; the warning about the file
// wins.
TEST(Conv2, MissingFileIsReportedBeforeThePositions) {
  ClaimFolder f;
  EXPECT_EQ(tolvik::test::Refusal(Conv2(f.ws, {}, Mode(1, u"", u"")).run), u"ファイルがありません。");
  EXPECT_EQ(tolvik::test::Refusal(Conv2(f.ws, f.dir / "none", Mode(0)).run), u"ファイルがありません。");
  EXPECT_TRUE(f.Outputs().empty());
}

// Only the value 2, after quotes and blanks are removed, means 国保: 12 does not count, and a later
// 1 does not undo it. The last month wins. Lower-case ir and RE2 are not taken for IR and RE, and
// even an empty input gets a named output.
TEST(Conv2, KindAndMonthFromTheIrRecords) {
  struct Case {
    std::string input;
    std::u16string name;
    ClaimKind kind;
  };
  const Case cases[] = {
      {Crlf({"IR,2,13,1,1,00,A,50712"}), u"(50712提出_国保)RECEIPTC.uke", ClaimKind::Kokuho},
      {Crlf({"IR,1,13,1,1,00,A,50711", "IR,\" 2\",13,1,1,00,A,\" 50712 \"", "IR,1,13,1,1,00,A,50801"}),
       u"(50801提出_国保)RECEIPTC.uke", ClaimKind::Kokuho},
      {Crlf({"IR,12,13,1,1,00,A,50712"}), u"(50712提出_社保)RECEIPTC.uke", ClaimKind::Shaho},
      {Crlf({"ir,2,13,1,1,00,A,50712", "RE2,1"}), u"(提出_社保)RECEIPTC.uke", ClaimKind::Shaho},
      {"\xEF\xBB\xBFIR,2,13,1,1,00,A,50712\r\n", u"(提出_社保)RECEIPTC.uke", ClaimKind::Shaho},
      {"", u"(提出_社保)RECEIPTC.uke", ClaimKind::Shaho},
  };
  for (const auto& c : cases) {
    ClaimFolder f;
    ClaimRun run = Conv2(f.ws, f.Input("x.UKE", c.input), Mode(0));
    EXPECT_EQ(run.OutputName(), c.name);
    EXPECT_EQ(run.kind, c.kind);
    EXPECT_EQ(f.Output(run.OutputName()), c.input) << "records no rule changes go out as read";
  }
}

// Conv2 needs field 7 of an IR record for the month and field 13 of an RE record, so seven and
// thirteen fields are each one too few. This holds even in mode -1, which cuts nothing.
TEST(Conv2, ShortRecordStopsTheRunBeforeAnythingIsWritten) {
  const std::string shortRecords[] = {"IR,1,13,1,1,00,A", Rec(ReFields(13, "1", ""))};
  for (const auto& record : shortRecords) {
    ClaimFolder f;
    auto path = f.Input("s.UKE", Crlf({Rec(ReFields(14, "1", "1")), record}));
    try {
      Conv2(f.ws, path, Mode(-1));
      ADD_FAILURE() << record;
    } catch (const Error& e) {
      EXPECT_THAT(ToUtf8(e.text()), HasSubstr("レコードの項目が足りません（2行目"));
    }
    EXPECT_TRUE(f.Outputs().empty());
  }
}

TEST(Conv2, ReplacesAnEarlierOutputOfTheSameName) {
  ClaimFolder f;
  // The old content is 26 bytes and the new record 24 with its line end, so writing over the old
  // file without truncating it would leave two stale bytes. The name must match the one Conv2
  // builds from month 50712 and 社保.
  tolvik::test::WriteBytes(f.ws.outputDir / ToPath(u"(50712提出_社保)RECEIPTC.uke"), "old content that is longer");
  ClaimRun run = Conv2(f.ws, f.Input("s.UKE", Crlf({"IR,1,13,1,1,00,A,50712"})), Mode(0));
  EXPECT_EQ(f.Output(run.OutputName()), Crlf({"IR,1,13,1,1,00,A,50712"}));
}

// The account of each file: records written, chart numbers changed and left as they were.
TEST(Conv2, TheAccountTellsTheChartNumbersChangedAndLeft) {
  namespace account = tolvik::test::account;
  // Both runs use mode 0 in one folder; their different kinds give the outputs different names, so
  // neither replaces the other.
  ClaimFolder f;
  ClaimRun shaho = Conv2(f.ws, f.Input("shaho.UKE", account::ShahoClaim()), Mode(0));
  ClaimRun kokuho = Conv2(f.ws, f.Input("kokuho.UKE", account::KokuhoClaim()), Mode(0));
  EXPECT_EQ(account::SummaryLines(shaho.run.account), account::SummaryLines(account::BranchRemovedShaho()));
  EXPECT_EQ(account::SummaryLines(kokuho.run.account), account::SummaryLines(account::BranchRemovedKokuho()));
  // The pair's accounts are told one after the other, each fact marked with its file's kind.
  EXPECT_EQ(shaho.Marked().account, account::Marked(u"社保", account::BranchRemovedShaho()));
  EXPECT_EQ(kokuho.Marked().account, account::Marked(u"国保", account::BranchRemovedKokuho()));
  EXPECT_TRUE(Conv2(f.ws, f.Input("k2.UKE", account::KokuhoClaim()), Mode(1)).run.account.empty())
      << "refused for its positions";
}

}  // namespace
}  // namespace tolvik::receipt

/*
 * Each test writes small claim files into a ClaimFolder, runs Conv on them and compares the output
 * bytes, output name, claim kind and outcome. IR records set the kind and the month that the names
 * depend on, RE, HO and KO records get fixed dummy values, SJ and CO records are left out, and
 * other records pass through. A missing input ends in a refusal, while a short record, an unusable
 * month or an unwritable folder throws Error.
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

// Lines no rule touches: NEC and IBM extension codes, bytes that are not CP932, quotes, blanks.
const std::string kOddLine = "SY,\"\xED\x40\xFA\x5C\x87\x90\",\x85\x40\xFF,  ";

// The record type must match exactly once quotes are removed: "CO" in quotes is dropped, but SJX,
// lower-case sj and CO after a blank stay. Quotes around the whole RE line do not hide it either.
TEST(Conv, ReplacesIdentifyingFieldsAndKeepsEverythingElseByteForByte) {
  ClaimFolder f;
  auto re = ReFields(37, "12", " 123-01");
  re[9] = "a b";                // a blank in a kept field: RE records go out without quotes
  re[20] = "\xED\x40\x85\x40";  // kept as read
  re[36] = "\xD4\xCF\xC0\xDE";  // ﾔﾏﾀﾞ
  // The tail mixes line ends: a bare LF still ends the SI record and goes out as CRLF, the lone CR
  // inside IY disappears (1, CR, 2 becomes 12), and nothing after the 0x1A byte reaches the
  // output.
  std::string input = Crlf({
                          "IR,\"1\", 13,1,1234567,00," + Sjis(u"ＡＢＣ医院") + ",50712,00,03-1234-5678",
                          "\"" + Rec(re) + "\"",
                          "HO,06131234,\"ab c\",1234 ,1, 220",
                          "KO,81136012,1234567x,,1",
                          "SJ,free text",
                          "\"CO\",comment",
                          "SJX,1",
                          "sj,1",
                          " CO,1",
                          kOddLine,
                          "",
                      }) +
                      "SI,1,2\nIY,1\r2\r\n\x1A"
                      "CO,after the end\r\n";
  auto path = f.Input("s.UKE", input);

  ClaimRun run = Conv(f.ws, path);

  EXPECT_FALSE(tolvik::test::Refusal(run.run));
  EXPECT_EQ(run.OutputName(), u"50712_1.UKE");
  EXPECT_EQ(run.kind, ClaimKind::Shaho);
  EXPECT_EQ(tolvik::test::Message(run.run), u"社保と国保の匿名化ファイルが作成されました");
  auto want = re;
  // The dummy name is a prefix for the kind plus the record's own field 1 in full-width digits, so
  // 12 gives テスト社１２ and patients can still be told apart.
  want[4] = Sjis(u"テスト社１２");
  want[36] = "";
  // Unlike RE records, IR and HO records are joined with quotes around a field that holds a blank,
  // so " 13" and " 220" gain quotes while "1" loses the ones it had.
  EXPECT_EQ(f.Output(run.OutputName()),
            Crlf({
                "IR,1,\" 13\",1,0123456,00," + Sjis(u"KAVELクリニック") + ",50712,00,012-345-6789",
                Rec(want),
                "HO,12345678,,\x82\x50\x82\x51\x82\x52\x82\x53\x82\x54,1,\" 220\"",
                "KO,12345678,1234567,,1",
                "SJX,1",
                "sj,1",
                " CO,1",
                kOddLine,
                "",
                "SI,1,2",
                "IY,12",
            }));
  EXPECT_THAT(f.Outputs(), ElementsAre(u"50712_1.UKE"));
}

// Field 36 exists only from 37 fields on. The neighbours k35 and k37 must survive, which would
// expose an index that is off by one.
TEST(Conv, KatakanaNameIsEmptiedOnlyAboveThirtySixFields) {
  const std::pair<size_t, bool> cases[] = {{36, false}, {37, true}, {38, true}};
  for (auto [count, emptied] : cases) {
    ClaimFolder f;
    auto re = ReFields(count, "3", "1");
    re[35] = "k35";
    if (count > 36) re[36] = "k36";
    if (count > 37) re[37] = "k37";
    ClaimRun run = Conv(f.ws, f.Input("s.UKE", Crlf({Rec(re)})));
    auto want = re;
    want[4] = Sjis(u"テスト社３");
    if (emptied) want[36] = "";
    EXPECT_EQ(f.Output(run.OutputName()), Crlf({Rec(want)})) << count << " fields";
  }
}

// A name takes the kind known when its record is reached: 社 after the first IR record, 国 from the
// second on. The file name is settled at the end, with the last month (50801) and the kind 2 that
// was seen once.
TEST(Conv, KindFollowsTheIrRecordsAndTheMonthTheLastOne) {
  ClaimFolder f;
  std::string input = Crlf({
      "IR,1,13,1,1,00,A,50711,00,1",
      Rec(ReFields(5, "7", "")),
      "IR, 2 ,13,1,1,00,A, 50712 ,00,1",
      Rec(ReFields(5, "7", "")),
      "IR,1,13,1,1,00,A,50801,00,1",  // a later 社保 record does not make the file 社保 again
      Rec(ReFields(5, "", "")),
  });
  ClaimRun run = Conv(f.ws, f.Input("k.UKE", input));
  EXPECT_EQ(run.OutputName(), u"50801_2.UKE");
  EXPECT_EQ(run.kind, ClaimKind::Kokuho);
  std::string out = f.Output(run.OutputName());
  EXPECT_THAT(out, HasSubstr("RE,7,1112,50712," + Sjis(u"テスト社７") + "\r\n"));
  EXPECT_THAT(out, HasSubstr("RE,7,1112,50712," + Sjis(u"テスト国７") + "\r\n"));
  EXPECT_THAT(out, HasSubstr("RE,,1112,50712," + Sjis(u"テスト国") + "\r\n"));  // no number: the bare prefix
}

TEST(Conv, WithoutAVisibleIrRecordTheFileIsShahoWithoutMonth) {
  // A byte-order mark stays in front of field 0, so the IR record is not seen and goes out as read.
  const std::string firsts[] = {"", "\xEF\xBB\xBFIR,2,13,1,1,00,A,50712,00,1\r\n"};
  for (const auto& first : firsts) {
    ClaimFolder f;
    ClaimRun run = Conv(f.ws, f.Input("x.UKE", first + Crlf({Rec(ReFields(5, "1", ""))})));
    // Without a month the name begins at the underscore. The kind stays at its default of 社保 even
    // in the second case, whose unseen IR record says 2.
    EXPECT_EQ(run.OutputName(), u"_1.UKE");
    EXPECT_EQ(run.kind, ClaimKind::Shaho);
    EXPECT_EQ(f.Output(run.OutputName()), first + Crlf({"RE,1,1112,50712," + Sjis(u"テスト社１")}));
  }
}

// Each record is one field short of the highest field Conv replaces in that type: 9 for IR, 4 for
// RE, 3 for HO and 2 for KO. The two valid records before it must not leave a partial output
// behind.
TEST(Conv, ShortRecordStopsTheRunBeforeAnythingIsWritten) {
  const std::string shortRecords[] = {
      "IR,1,13,1,1,00,A,50712,00",  // 9 fields
      "RE,1,2,3",
      "HO,1,2",
      "KO,1",
  };
  for (const auto& record : shortRecords) {
    ClaimFolder f;
    auto path = f.Input("s.UKE", Crlf({"IR,1,13,1,1,00,A,50712,00,1", "SI,1", record}));
    try {
      Conv(f.ws, path);
      ADD_FAILURE() << record;
    } catch (const Error& e) {
      EXPECT_THAT(ToUtf8(e.text()), HasSubstr(record.substr(0, 2) + "レコードの項目が足りません（3行目"));
      EXPECT_THAT(ToUtf8(e.text()), HasSubstr("s.UKE"));
    }
    EXPECT_TRUE(f.Outputs().empty()) << record;
  }
}

// An empty path, a path that does not exist and a folder all count as no file. The answer is a
// refusal in the result, not an exception.
TEST(Conv, MissingInputGivesTheWarningAndWritesNothing) {
  ClaimFolder f;
  std::filesystem::create_directories(f.dir / "folder");
  for (const auto& path : {std::filesystem::path(), f.dir / "none.UKE", f.dir / "folder"}) {
    ClaimRun run = Conv(f.ws, path);
    EXPECT_EQ(tolvik::test::Refusal(run.run), u"ファイルがありません。");
    EXPECT_TRUE(run.OutputName().empty());
  }
  EXPECT_TRUE(f.Outputs().empty());
}

// The month becomes part of the output name, so ../50712 would point out of the output folder. The
// test therefore looks for a stray file in f.dir as well as among the outputs.
TEST(Conv, ClaimMonthThatIsNoPlainNameStopsTheRun) {
  ClaimFolder f;
  auto path = f.Input("s.UKE", Crlf({"IR,1,13,1,1,00,A,../50712,00,1"}));
  EXPECT_THROW(Conv(f.ws, path), Error);
  EXPECT_TRUE(f.Outputs().empty());
  EXPECT_FALSE(std::filesystem::exists(f.dir / "50712_1.UKE"));
}

// The output folder is not created on demand. Only a copy of the workspace is changed, so the
// input still lies in the fixture's own folder.
TEST(Conv, UnwritableOutputFolderIsAnError) {
  ClaimFolder f;
  auto path = f.Input("s.UKE", Crlf({"SI,1"}));
  Workspace ws = f.ws;
  ws.outputDir = f.dir / "missing";
  EXPECT_THROW(Conv(ws, path), Error);
}

// The account of each file: records written, names and numbers replaced, free-text records left out.
TEST(Conv, TheAccountTellsWhatWasWrittenReplacedAndLeftOut) {
  namespace account = tolvik::test::account;
  ClaimFolder f;
  ClaimRun shaho = Conv(f.ws, f.Input("shaho.UKE", account::ShahoClaim()));
  ClaimRun kokuho = Conv(f.ws, f.Input("kokuho.UKE", account::KokuhoClaim()));
  EXPECT_EQ(account::SummaryLines(shaho.run.account), account::SummaryLines(account::AnonymizedShaho()));
  EXPECT_EQ(account::SummaryLines(kokuho.run.account), account::SummaryLines(account::AnonymizedKokuho()));
  // A refused run has processed no records, so its account is empty rather than a list of zero
  // counts.
  EXPECT_TRUE(Conv(f.ws, f.dir / "missing.UKE").run.account.empty());
}

}  // namespace
}  // namespace tolvik::receipt

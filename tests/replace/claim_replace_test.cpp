/*
 * Checks Cnv2, which exchanges old chart numbers for new ones in the RE records of a claim file,
 * and ClaimOutputName, which forms the name of the result. The Cnv2 tests write raw bytes to a
 * temporary folder, run them with a small definition table, then look at the returned outcome or
 * the caught Error and at what is left on disk. The name depends on IR records that may stand
 * anywhere in the input, so an output failure can be reported only after the input has been read.
 * Neither a refusal nor an error may leave an output file.
 */
#include "replace/claim_replace.h"

#include <gtest/gtest.h>

#include <set>

#include "core/files/error.h"
#include "core/run/workspace.h"
#include "core/text/utf.h"
#include "support/outcome.h"
#include "support/temp_dir.h"

namespace tolvik::replace {
namespace {

using test::TempDir;

// Folders are listed as well as files; the set makes the comparison independent of the iteration
// order.
std::set<std::u16string> Entries(const std::filesystem::path& folder) {
  std::set<std::u16string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.insert(FromPath(entry.path().filename()));
  return names;
}

// An RE record with `carte` in field 13 and `rest` after it.
std::string Re(std::string_view receiptNo, std::string_view name, std::string_view carte, std::string_view rest = "") {
  // Fields count from 0: 3010101 is field 6, and the seven commas after it leave fields 7 to 12
  // empty, so carte lands in field 13.
  std::string line = "RE,";
  line += receiptNo;
  line += ",1112,50701,";
  line += name;
  line += ",1,3010101,,,,,,,";
  line += carte;
  line += rest;
  return line;
}

DefinitionTable Table() {
  // Old numbers come first, then the new ones, paired by position: 123 to 456, A7 to a full-width
  // 9, 0000000123 to 000. As 123 and its zero-filled form have different results, a lookup that
  // filled or stripped zeros would show up as 000 in place of 456 or the reverse.
  return {{u"123", u"A7", u"0000000123"}, {u"456", u"\uFF19", u"000"}};
}

struct RecordCase {
  const char* what;
  std::string in;
  std::string out;
};

TEST(Cnv2, ExchangesOnlyTheChartNumberOfReceiptRecords) {
  const RecordCase cases[] = {
      {"carte 123 becomes 456", Re("1", "\x83\x65\x83\x58\x83\x67", "123", ",,"),
       Re("1", "\x83\x65\x83\x58\x83\x67", "456", ",,")},
      {"receipt number and date equal to it stay", Re("123", "x", "123", ",123,4123"),
       Re("123", "x", "456", ",123,4123")},
      {"zero-filled carte has its own entry", Re("1", "x", "0000000123"), Re("1", "x", "000")},
      {"no zero fill: 00123 has no entry", Re("1", "x", "00123"), Re("1", "x", "00123")},
      {"case ignored, new number in CP932", Re("1", "x", "a7"), Re("1", "x", "\x82\x58")},
      {"blanks around the number kept, field quoted", Re("1", "x", " 123\t"), Re("1", "x", "\" 456\t\"")},
      {"empty carte passes through", Re("1", "x", ""), Re("1", "x", "")},
      {"a blank carte passes through quoted", Re("1", "x", " "), Re("1", "x", "\" \"")},
      {"a name with a space stays one field", Re("1", "A B", "123"), Re("1", "\"A B\"", "456")},
      {"quotes of an RE line are dropped", Re("1", "\"x\"", "\"123\""), Re("1", "x", "456")},
      {"unknown carte: split and joined", Re("1", "A B", "999"), Re("1", "\"A B\"", "999")},
      {"other records: quotes dropped, blanks quoted", "SY,\"8\",a b,,", "SY,8,\"a b\",,"},
      {"an empty line becomes two quotes", "", "\"\""},
      {"invalid and duplicate-code bytes stay", "CO,\xED\x40\xFA\x55,\x81", "CO,\xED\x40\xFA\x55,\x81"},
      {"record names are exact: re is not RE", "re,1,,,,,,,,,,,,123", "re,1,,,,,,,,,,,,123"},
  };
  TempDir dir;
  Workspace ws = Workspace::InFolder(dir.path());
  DefinitionTable table = Table();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The input lies in in/ and the output in the root of dir, where the next case overwrites it.
    // The leading IR,1 gives the suffix _1R, hence the name read below.
    auto file = dir.Write("in/RECEIPTC.UKE", "IR,1,13,1,1234567\r\n" + c.in + "\r\n");
    ToolRun r = Cnv2(ws, file, ClaimKind::Shaho, table);
    ASSERT_FALSE(tolvik::test::Refusal(r));
    EXPECT_EQ(dir.Read("RECEIPTC_1R.UKE"), "IR,1,13,1,1234567\r\n" + c.out + "\r\n");
  }
}

TEST(Cnv2, ReadsLinesAsTheClaimToolsDo) {
  TempDir dir;
  Workspace ws = Workspace::InFolder(dir.path());
  // A lone CR does not split a record; 1A ends the file; LF alone ends a line.
  auto file = dir.Write("R.UKE", "IR,2\r\n" + Re("1", "x", "12\r3") + "\nGO\r\n\x1a");
  ToolRun r = Cnv2(ws, file, ClaimKind::Kokuho, Table());
  ASSERT_FALSE(tolvik::test::Refusal(r));
  // The chart bytes 12, CR, 3 were read as 123, which the table turns into 456. The line that
  // ended in LF alone comes back with CR LF, and the 1A byte is not copied.
  EXPECT_EQ(dir.Read("R_2R.UKE"), "IR,2\r\n" + Re("1", "x", "456") + "\r\nGO\r\n");
}

TEST(Cnv2, SuffixFollowsTheLastIrRecordThatSetsIt) {
  // A payer field of exactly 1 or 2 sets the suffix and other values leave it as it was: IR,2 then
  // IR,9 keeps _2R, while IR,3 alone gives the plain R. The blank in "IR, 1" counts, so that is no
  // 1.
  const std::pair<std::string, std::u16string> cases[] = {
      {"IR,1\r\n", u"RECEIPTC_1R.UKE"},
      {"IR,2\r\n", u"RECEIPTC_2R.UKE"},
      {"IR,3\r\n", u"RECEIPTCR.UKE"},
      {"IR, 1\r\n", u"RECEIPTCR.UKE"},
      {"GO\r\n", u"RECEIPTCR.UKE"},
      {"IR,1\r\nIR,2\r\n", u"RECEIPTC_2R.UKE"},
      {"IR,2\r\nIR,9\r\n", u"RECEIPTC_2R.UKE"},
      {"IR,\"1\"\r\n", u"RECEIPTC_1R.UKE"},
      {"\xEF\xBB\xBFIR,1\r\n", u"RECEIPTCR.UKE"},  // a byte-order mark hides the record
      {"GO\r\nIR,1\r\n", u"RECEIPTC_1R.UKE"},
      {"IR,1\r\nGO\r\nIR,2\r\nGO\r\n", u"RECEIPTC_2R.UKE"},
  };
  for (const auto& [content, name] : cases) {
    TempDir dir;
    Workspace ws = Workspace::InFolder(dir / "out");
    std::filesystem::create_directory(ws.outputDir);
    // ClaimKind::Shaho is passed for the IR,2 inputs too, which shows that the suffix comes from
    // the records and not from this argument.
    ToolRun r = Cnv2(ws, dir.Write("RECEIPTC.UKE", content), ClaimKind::Shaho, Table());
    EXPECT_EQ(tolvik::test::Output1(r), name) << content;
    EXPECT_EQ(tolvik::test::Message(r), name + u"が作成されました");
    EXPECT_EQ(Entries(ws.outputDir), std::set<std::u16string>{name}) << content;  // and nothing beside it
  }
}

// An output folder that cannot take the file is met only by a file that would be written, and the
// failure names the output the file's IR records give it, wherever they stand.
TEST(Cnv2, AnUnusableOutputFolderIsReportedAfterTheInput) {
  TempDir dir;
  Workspace ws = Workspace::InFolder(dir / "missing");
  const std::pair<std::string, std::u16string> cases[] = {
      {"", u"社保のレセ電データではありません。"},
      {"IR,1\r\nGO\r\nRE,1,,,,,,,,,,,\r\n", u"REレコードの項目が足りません（3行目）"},
      {"IR,1\r\nGO\r\n", u"ファイルを作成できません：" + FromPath(dir / "missing" / "RECEIPTC_1R.UKE")},
      {"GO\r\nIR,2\r\nGO\r\n", u"ファイルを作成できません：" + FromPath(dir / "missing" / "RECEIPTC_2R.UKE")},
  };
  for (const auto& [bytes, text] : cases) {
    SCOPED_TRACE(bytes);
    std::u16string reported;
    try {
      ToolRun r = Cnv2(ws, dir.Write("RECEIPTC.UKE", bytes), ClaimKind::Shaho, Table());
      // A refusal is returned and a failure is thrown; both end up in reported, and a run with
      // neither gives a text that no case expects.
      reported = tolvik::test::Refusal(r).value_or(u"no warning");
    } catch (const Error& e) {
      reported = e.text();
    }
    EXPECT_EQ(reported.substr(0, text.size()), text);
  }
  EXPECT_FALSE(std::filesystem::exists(dir / "missing"));
}

// A later IR record names the output: a folder under the name the first records would have given is
// no obstacle.
TEST(Cnv2, AFolderOfTheFirstRecordsNameIsNoObstacle) {
  TempDir dir;
  Workspace ws = Workspace::InFolder(dir / "out");
  // With the GO record alone the name would be lateR.UKE; IR,2 then makes it late_2R.UKE. A tool
  // that opened the first name early would run into this folder.
  std::filesystem::create_directories(ws.outputDir / "lateR.UKE");
  ToolRun r = Cnv2(ws, dir.Write("late.UKE", "GO\r\nIR,2\r\n"), ClaimKind::Kokuho, Table());
  EXPECT_EQ(test::Output1(r), u"late_2R.UKE");
  EXPECT_EQ(Entries(ws.outputDir), (std::set<std::u16string>{u"lateR.UKE", u"late_2R.UKE"}));
  EXPECT_EQ(dir.Read("out/late_2R.UKE"), "GO\r\nIR,2\r\n");
}

TEST(ClaimOutputName, NeverEqualsTheInputsName) {
  // An exact .UKE is replaced by the suffix wherever it occurs, so A.UKE.UKE with R.UKE gives
  // AR.UKER.UKE. Otherwise the suffix without its .UKE goes before the last extension, which keeps
  // its own case, or at the end if there is none. The dot that begins .uke starts no extension,
  // hence .ukeR.
  const std::tuple<std::u16string, std::u16string, std::u16string> cases[] = {
      {u"RECEIPTC.UKE", u"_1R.UKE", u"RECEIPTC_1R.UKE"},
      {u"A.UKE.UKE", u"R.UKE", u"AR.UKER.UKE"},
      {u"receiptc.uke", u"_1R.UKE", u"receiptc_1R.uke"},
      {u"receiptc.uke", u"R.UKE", u"receiptcR.uke"},
      {u"(03提出_社保)r.Uke", u"_2R.UKE", u"(03提出_社保)r_2R.Uke"},
      {u"receipt", u"_2R.UKE", u"receipt_2R"},
      {u".uke", u"R.UKE", u".ukeR"},
  };
  for (const auto& [in, suffix, out] : cases) EXPECT_EQ(ClaimOutputName(in, suffix), out);
}

TEST(Cnv2, WarnsAndWritesNothingForAMissingOrEmptyFile) {
  TempDir dir;
  Workspace ws = Workspace::InFolder(dir / "out");
  std::filesystem::create_directory(ws.outputDir);
  auto empty = dir.Write("E.UKE", "");
  // The 1A byte ends the file before its first record, so the IR record behind it is not read and
  // the file counts as empty.
  auto onlyEof = dir.Write("F.UKE",
                           "\x1a"
                           "IR,1\r\n");
  // With no record to go by, the ClaimKind argument decides whether the warning speaks of 社保 or
  // 国保; for a missing file the text is the same for both.
  const std::tuple<std::filesystem::path, ClaimKind, std::u16string> cases[] = {
      {dir / "none.UKE", ClaimKind::Shaho, u"ファイルがありません。"},
      {std::filesystem::path(), ClaimKind::Kokuho, u"ファイルがありません。"},
      {empty, ClaimKind::Shaho, u"社保のレセ電データではありません。"},
      {onlyEof, ClaimKind::Kokuho, u"国保のレセ電データではありません。"},
  };
  for (const auto& [file, side, warning] : cases) {
    ToolRun r = Cnv2(ws, file, side, Table());
    ASSERT_TRUE(tolvik::test::Refusal(r));
    EXPECT_EQ(*tolvik::test::Refusal(r), warning);
  }
  EXPECT_TRUE(std::filesystem::is_empty(ws.outputDir));
}

TEST(Cnv2, ShortIrOrReRecordEndsTheRunWithoutOutput) {
  const std::pair<std::string, std::u16string> cases[] = {
      {"IR,1\r\nIR\r\n", u"IRレコードの項目が足りません（2行目）"},
      {"IR,1\r\nRE,1,,,,,,,,,,,\r\n", u"REレコードの項目が足りません（2行目）"},  // 13 fields
  };
  for (const auto& [content, text] : cases) {
    TempDir dir;
    Workspace ws = Workspace::InFolder(dir / "out");
    std::filesystem::create_directory(ws.outputDir);
    try {
      Cnv2(ws, dir.Write("RECEIPTC.UKE", content), ClaimKind::Shaho, Table());
      // Without this a run that returned normally would pass over the checks of the error text in
      // the handler.
      ADD_FAILURE() << "no error for " << content;
    } catch (const Error& e) {
      EXPECT_EQ(e.text().substr(0, text.size()), text);
      EXPECT_NE(e.text().find(u"RECEIPTC.UKE"), std::u16string::npos);
    }
    EXPECT_TRUE(std::filesystem::is_empty(ws.outputDir));
  }
}

}  // namespace
}  // namespace tolvik::replace

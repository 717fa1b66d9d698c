#pragma once
// One small input per tool whose run's account has a different count in every fact, so that a count
// taken from the wrong place shows, with the account the run must give. The core tests, the window
// tests and the command-line tests read the same fixtures: what the core counts is what the window
// and tolvik-cli --summary show.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/run/run_account.h"
#include "core/text/utf.h"
#include "support/temp_dir.h"

namespace tolvik::test::account {

// Input files by name; a name may hold "/" for a subfolder.
using Files = std::vector<std::pair<std::string, std::string>>;

struct Fixture {
  Files inputs;
  RunAccount account;  // the account of the run on them
};

inline void WriteAll(const TempDir& dir, const Files& files) {
  for (const auto& [name, bytes] : files) dir.Write(name, bytes);
}

inline AccountFact Fact(std::u16string text, std::vector<std::u16string> items = {}) {
  return {std::move(text), std::move(items)};
}

// Each line followed by CR LF.
inline std::string CrLfLines(const std::vector<std::string>& lines) {
  std::string bytes;
  for (const auto& line : lines) bytes += line + "\r\n";
  return bytes;
}

// `count` fields joined by `separator`, empty except those given by index.
inline std::string Fields(size_t count, const std::vector<std::pair<size_t, std::string>>& values, char separator) {
  std::vector<std::string> fields(count);
  for (const auto& [index, value] : values) fields[index] = value;
  std::string line;
  for (size_t i = 0; i < count; ++i) line += (i ? std::string(1, separator) : "") + fields[i];
  return line;
}

// The account as tolvik-cli --summary prints it on stderr: a fact a line, its items indented.
inline std::string SummaryLines(const RunAccount& account) {
  std::string text;
  for (const AccountFact& fact : account) {
    text += ToUtf8(fact.text) + "\n";
    for (const auto& item : fact.items) text += "  " + ToUtf8(item) + "\n";
  }
  return text;
}

// The account with every fact marked with its claim file's kind, as a claim pair's accounts are told.
inline RunAccount Marked(std::u16string_view mark, RunAccount account) {
  for (AccountFact& fact : account) fact.text = std::u16string(mark) + u" " + fact.text;
  return account;
}

// --- Claim files: the anonymizer, the branch remover (mode 0) and the claim-file replacement ---------

// 社保: 11 records; IR, 4 RE (chart numbers 123-01, 456-02, 789, 123-01), 2 HO, 1 KO, 2 SJ and a CO.
// 国保: 7 records; IR, 2 RE (bbb and an empty one), 1 HO, no KO, 2 SJ and a CO.
inline std::string ShahoClaim() {
  const std::string ir = "IR,1,13,1,1234567,00," + Sjis(u"ＡＢＣ医院") + ",50712,00,0312345678";
  const auto re = [](const char* number, const char* chart) {
    return std::string("RE,") + number + ",1112,50712," + Sjis(u"山田\u3000太郎") + ",1,19700101,,,,,,," + chart;
  };
  return CrLfLines({ir, re("1", "123-01"), "HO,06131234,12,3456", "SJ," + Sjis(u"症状詳記"), re("2", "456-02"),
                    "HO,06131234,12,3457", "KO,28,1234567", "CO," + Sjis(u"コメント"), re("3", "789"), "SJ,x",
                    re("4", "123-01")});
}
inline std::string KokuhoClaim() {
  const std::string ir = "IR,2,13,1,1234567,00," + Sjis(u"ＡＢＣ医院") + ",50712,00,0312345678";
  return CrLfLines({ir, "RE,5,1112,50712,N,1,19700101,,,,,,,bbb", "HO,67123456,12,3458", "SJ,a", "SJ,b",
                    "RE,6,1112,50712,N,1,19700101,,,,,,,", "CO,c"});
}
inline Files ClaimFiles() {
  return {{"shaho.UKE", ShahoClaim()}, {"kokuho.UKE", KokuhoClaim()}};
}

inline RunAccount AnonymizedShaho() {
  return {Fact(u"書き出した行: 8件"), Fact(u"氏名を置き換えたレセプト: 4件"), Fact(u"置き換えた保険者番号: 2件"),
          Fact(u"置き換えた公費負担者番号: 1件"), Fact(u"除いた行（症状詳記・コメント）: 3件")};
}
inline RunAccount AnonymizedKokuho() {
  return {Fact(u"書き出した行: 4件"), Fact(u"氏名を置き換えたレセプト: 2件"), Fact(u"置き換えた保険者番号: 1件"),
          Fact(u"置き換えた公費負担者番号: 0件"), Fact(u"除いた行（症状詳記・コメント）: 3件")};
}
inline RunAccount BranchRemovedShaho() {
  return {Fact(u"書き出した行: 11件"), Fact(u"変更したカルテ番号: 3件"), Fact(u"変更のないカルテ番号: 1件")};
}
inline RunAccount BranchRemovedKokuho() {
  return {Fact(u"書き出した行: 7件"), Fact(u"変更したカルテ番号: 0件"), Fact(u"変更のないカルテ番号: 2件")};
}

// Five definitions, 789 twice; bbb of the 国保 file meets BBB with letter case ignored.
inline constexpr std::string_view kClaimDefinitions = "789,0789\r\nBBB,0222\r\nCCC,0333\r\nDDD,0444\r\n789,0999\r\n";
inline RunAccount ReplacedShaho() {
  return {Fact(u"読み込んだ変更定義: 5件"), Fact(u"書き出した行: 11件"), Fact(u"レセプト: 4件"),
          Fact(u"カルテ番号を置き換えたレセプト: 1件"), Fact(u"定義のないカルテ番号: 2件", {u"123-01", u"456-02"})};
}
inline RunAccount ReplacedKokuho() {
  return {Fact(u"読み込んだ変更定義: 5件"), Fact(u"書き出した行: 7件"), Fact(u"レセプト: 2件"),
          Fact(u"カルテ番号を置き換えたレセプト: 1件"), Fact(u"定義のないカルテ番号: 0件")};
}

// --- Checkup converter 1 ----------------------------------------------------------------------------

// FF.txt: a header, 4 patients, 1 line of fewer than 53 fields, 2 without a carte number and 3 of a
// patient already written (one only by its blanks).
inline Fixture Convert1() {
  const auto line = [](std::vector<std::pair<size_t, std::string>> values) { return Fields(53, values, '\t'); };
  const std::string ym = "202405";
  return {{{"FF.txt", CrLfLines({line({{0, "ID"}, {1, "NAME"}, {3, "YM"}}),
                                 line({{0, "101"}, {1, Sjis(u"山田")}, {3, ym}, {5, "1234567"}}),
                                 Fields(20, {{0, "999"}, {3, ym}}, '\t'), line({{0, "102"}, {3, ym}}),
                                 line({{1, Sjis(u"名無し")}, {3, ym}}), line({{0, "101"}, {3, ym}}), line({{0, "103"}}),
                                 line({{0, " 102 "}}), line({}), line({{0, "104"}}), line({{0, "103"}})})}},
          {Fact(u"書き出した患者: 4件"), Fact(u"除いた行（項目が53未満）: 1件"),
           Fact(u"除いた行（カルテ番号が空）: 2件"), Fact(u"除いた行（カルテ番号の重複）: 3件")}};
}

// --- Checkup converter 2, the source anonymizer and the pelmora export ---------------------------------

// FF.txt of 202405 (the old layout): 5 data lines; the checks empty two postal codes, a height and a
// smoking history.
inline Fixture Convert2Old() {
  const auto line = [](std::vector<std::pair<size_t, std::string>> values) { return Fields(141, values, '\t'); };
  const std::string ym = "202405";
  return {{{"FF.txt", CrLfLines({line({{0, "ID"}, {3, "YM"}}),
                                 line({{0, "1"}, {1, Sjis(u"山田")}, {3, ym}, {5, "1234567"}, {6, "165"}}),
                                 line({{0, "2"}, {3, ym}, {5, "123"}}), line({{0, "3"}, {3, ym}, {5, "12"}, {6, "12"}}),
                                 line({{0, "4"}, {3, ym}, {8, "5"}}), line({{0, "5"}, {3, ym}})})}},
          {Fact(u"書き出した行: 5件"),
           Fact(u"チェックで空にした値: 4件", {u"[3] 郵便番号: 2件", u"[4] 身長: 1件", u"[17] 喫煙歴: 1件"})}};
}

// FF.txt of 202607 (the new layout, default positions): 4 data lines and a blank one; the checks empty
// two dates and a postal code; the receipt list gives the carte numbers of data ids 123 and 42.
inline Fixture Convert2New() {
  const auto line = [](std::vector<std::pair<size_t, std::string>> values) { return Fields(95, values, '\t'); };
  return {{{"FF.txt", CrLfLines({line({{0, "ID"}, {3, "YM"}}),
                                 line({{0, "00123"}, {1, Sjis(u"山田")}, {3, "202607"}, {5, "1234567"}}),
                                 line({{0, "9"}, {3, "2026-07"}}), " \t ",
                                 line({{0, " 0042 "}, {3, "2026-07"}, {5, "12"}}), line({{0, "5"}, {3, "202607"}})})},
           {"recelist.csv", "000456,a,b,c,123\r\n000777,a,b,c,42\r\n"}},
          {Fact(u"書き出した行: 4件"), Fact(u"除いた行（空行）: 1件"),
           Fact(u"チェックで空にした値: 3件", {u"受診年月日: 2件", u"患者住所地域の郵便番号《C》: 1件"}),
           Fact(u"recelist.csvで置き換えたカルテ番号: 2件")}};
}

// FF202607.txt: a header and 4 lines, 2 of them with a name (one line has no TAB at all).
inline Fixture SourceAnonymizer() {
  return {{{"FF202607.txt", CrLfLines({"ID\tNAME\tX", "1\t" + Sjis(u"山田") + "\tx", "2\t\tx", "3\tn3", "4"})}},
          {Fact(u"書き出した行: 4件"), Fact(u"空にした氏名: 2件")}};
}

// FF.txt of six columns and 4 data lines; the mapping renames a and c, drops b and maps d to itself.
inline Fixture Pelmora() {
  return {{{"FF.txt", CrLfLines({"a\tb\tc\td\te\tf", "1\t2\t3\t4\t5\t6", "1", "", "x\ty"})},
           {"pelmora.csv", "a,A\r\nb,\r\nc,C\r\nd,d\r\n"}},
          {Fact(u"書き出した行: 4件"), Fact(u"名前を変えた列: 2件"), Fact(u"除いた列: 1件")}};
}

// --- FF1 linkage ----------------------------------------------------------------------------------------

inline std::string Ff1Row(const std::string& id, const std::string& ym, const std::string& value) {
  return "1234567\t" + id + "\t" + ym + "\tA\t1\t" + value + "\t\t\t\t\t\t\t\t\tL";
}

// FF1/ with two files of 8 rows of data ids 1 to 4, 3 of them of a number's older month; the layout
// siyo4.csv; earlier.csv with 6 lines to append; FF1/recelist.csv naming data ids 1, 2 and 5 to 9.
inline Fixture Ff1() {
  std::vector<std::string> appended = {"h"};
  for (int id = 5; id <= 10; ++id) appended.push_back(std::to_string(id) + ",,20240401");
  std::string recelist;
  for (const char* id : {"1", "2", "5", "6", "7", "8", "9"})
    recelist += std::string("C") + id + ",a,b,c," + id + "\r\n";
  return {{{"FF1/G_FF1_1.txt", CrLfLines({Ff1Row("1", "202403", "a"), Ff1Row("1", "202404", "b"),
                                          Ff1Row("2", "202404", "c"), Ff1Row("3", "202402", "d")})},
           {"FF1/G_FF1_2.txt", CrLfLines({Ff1Row("1", "202404", "e"), Ff1Row("3", "202401", "f"),
                                          Ff1Row("4", "202404", "g"), Ff1Row("2", "202403", "h")})},
           {"FF1/recelist.csv", recelist},
           {"siyo4.csv", Sjis(u"ヘッダー名称,コード,ペイロード番号\r\n[5] v,A,1\r\n")},
           {"earlier.csv", CrLfLines(appended)}},
          {Fact(u"まとめたFF1ファイル: 2件"), Fact(u"最新年月の行: 5件"), Fact(u"除いた行（古い年月）: 3件"),
           Fact(u"書き出した患者: 4件"), Fact(u"追記した行: 6件"), Fact(u"recelist.csvで置き換えたカルテ番号: 7件")}};
}

// --- Replacement in an export file ----------------------------------------------------------------------

// Five definitions (123 twice; a line without a comma is none); kenshin.txt of 8 lines: 3 exchanged,
// one with an empty key, 4 of two numbers without a definition (met again, once in other letter case).
inline Fixture ExportReplace() {
  return {{{"defs.csv", "123,1\r\n456,2\r\nA000000001,3\r\n123,9\r\nx\r\n777,4\r\n"},
           {"kenshin.txt", CrLfLines({"x,0000000123,a", "x,0000000999", "x,,b", "x,0000000456", "x,a000000001",
                                      "x,0000000999", "x,b000000002", "x,B000000002"})}},
          {Fact(u"読み込んだ変更定義: 5件"), Fact(u"書き出した行: 8件"), Fact(u"カルテ番号を置き換えた行: 3件"),
           Fact(u"定義のないカルテ番号: 2件", {u"0000000999", u"b000000002"})}};
}

// --- Postal-code conversion (target month 202404) --------------------------------------------------------

// OUTPUT.csv: a header, 4 patients (one without a postal code) and 2 lines of fewer than 13 items.
inline Fixture PostcodeCsv() {
  const auto line = [](const char* karte, const std::string& name, const std::string& postal) {
    return Fields(13, {{0, "1"}, {1, karte}, {2, name}, {12, postal}}, ',');
  };
  return {{{"OUTPUT.csv", CrLfLines({"h,h,h", line("00042", Sjis(u"山田"), Sjis(u"〒123-4567")), "5,46,x",
                                     line("43", Sjis(u"佐藤"), "1230000"), line("44", Sjis(u"鈴木"), ""), "6",
                                     line("45", Sjis(u"田中"), Sjis(u"９８７６５４３"))})}},
          {Fact(u"書き出した患者: 4件"), Fact(u"除いた行（項目が13未満）: 2件"), Fact(u"郵便番号のない患者: 1件")}};
}

// form1.txt (TSV): a header, 5 patients of data ids D1 to D4 (D3 twice; D3 and D4 without a patient
// number, D2 without a postal code), 3 lines of fewer than 6 items; defs.csv for D1 and D2.
inline Fixture PostcodeTsv() {
  const auto line = [](const char* id, const std::string& postal) {
    return Fields(6, {{0, id}, {1, Sjis(u"山田")}, {5, postal}}, '\t');
  };
  return {
      {{"form1.txt", CrLfLines({"id\tname\tx", line("D1", "1234567"), line("D2", ""), "D5\tx", line("D3", "2345678"),
                                line("D4", "3456789"), "D6", line("D3", "2345678"), "D7\ta\tb"})},
       {"defs.csv", "00042,D1\r\n00043,D2\r\n"}},
      {Fact(u"書き出した患者: 5件"), Fact(u"除いた行（項目が6未満）: 3件"), Fact(u"郵便番号のない患者: 1件"),
       Fact(u"患者番号のないデータ識別番号: 2件", {u"D3", u"D4"})}};
}

// --- Health-checkup import (target month 202404: 202310 to 202404) ----------------------------------------

// checkup.csv (UTF-8): 4 qualifying lines of 3 patients, 2 lines of another month, 1 of another age;
// add.csv with a header and 4 lines to add.
inline Fixture Tokutei() {
  return {{{"checkup.csv",
            "番号,氏名,性別,特定健診受診年月,年齢,備考\n00042,山田,M,202402,60,x\n"
            "45,a,F,202309,50,x\n43,佐藤,F,202403,41,x\n47,c,F,202403,39,x\n"
            "44,鈴木,F,202404,74,x\n46,b,F,202405,50,x\n42,山田,M,202404,60,x\n"},
           {"add.csv", Sjis(u"カルテ番号,氏名\r\n") + "51,a\r\n52,b\r\n\r\n53,c\r\n54,d\r\n"}},
          {Fact(u"該当した患者: 3件"), Fact(u"除いた行（受診年月が対象外）: 2件"),
           Fact(u"除いた行（年齢が40～74歳以外）: 1件"), Fact(u"追加した行: 4件")}};
}

}  // namespace tolvik::test::account

// Files dropped on the path boxes of the tool windows: each box does what its button does with the
// dropped file, and remembers its folder for that kind of box.

#include <gtest/gtest.h>

#include <QLineEdit>
#include <functional>
#include <map>
#include <memory>

#include "checkup/ff_fixture.h"
#include "core/run/messages.h"
#include "core/run/settings.h"
#include "core/text/utf.h"
#include "file_drag.h"
#include "lists/postcode.h"
#include "scripted_dialogs.h"
#include "scripted_window_opener.h"
#include "ui/convert2_window.h"
#include "ui/convert_window.h"
#include "ui/ff1_window.h"
#include "ui/file_drops.h"
#include "ui/oyubin_window.h"
#include "ui/replace_window.h"
#include "ui/tokutei_window.h"
#include "ui_fixture.h"

namespace tolvik::ui::test {
namespace {

using checkup::test::CrLf;
using checkup::test::FfLine;
using tolvik::test::Sjis;

// Both texts are written out here, so a change of wording in the program has to be made here as
// well.
constexpr char16_t kNotDefinitionFile[] = u"変換定義ファイルではありません。";
constexpr char16_t kNoShahoChosen[] = u"社保のレセ電ファイルの選択がありません。起動時の画面で選択してください";

using MakeWindow = std::function<std::unique_ptr<QDialog>(const Workspace&, Dialogs&, WindowOpener&)>;

// Fits any window built from these three arguments, and hides its type behind QDialog so that one
// table can hold them all.
template <class Window>
MakeWindow Make() {
  return [](const Workspace& ws, Dialogs& dialogs, WindowOpener& windows) {
    return std::make_unique<Window>(ws, dialogs, windows);
  };
}

// These windows need a mode and two file names besides the constructor's arguments. They are set
// before the window is returned, and so before the test shows it. The lambda copies its values
// because it runs long after this call has returned.
MakeWindow Replace(int mode, std::u16string shaho, std::u16string kokuho) {
  return [=](const Workspace& ws, Dialogs& dialogs, WindowOpener& windows) {
    auto frm = std::make_unique<TfrmReplace>(ws, dialogs, windows);
    frm->minKbn = mode;
    frm->mstFile1 = shaho;
    frm->mstFile2 = kokuho;
    return frm;
  };
}

// One drop on one box. `entries` are the files let go together, `boxes` the dialogs this drop has
// to bring up, and `taken` the expected answer of DropFiles. A drop refused with a warning still
// counts as taken; false is for a box that is closed to drops.
struct Drop {
  const char* box;
  std::vector<std::filesystem::path> entries;
  std::vector<Step> boxes;
  bool taken = true;
};

// Each case makes a window, lets its drops fall in order and then looks at the state they leave.
// Box texts and remembered folders are checked after the last drop, so a case with two drops shows
// what the second one does to the result of the first.
TEST(ToolWindowDrops, EachBoxDoesWithTheDroppedFileWhatItsButtonDoes) {
  UiFolder f;
  const auto ff = f.dir.Write("ff/FF202405.txt", CrLf({FfLine(53, {{0, "ID"}, {3, "YM"}}),
                                                       FfLine(53, {{0, "000123"}, {3, "202405"}, {5, "1234567"}})}));
  // Converter 2 takes this file first and then refuses the one-line file; the box must keep this
  // path, so a refused drop does not undo a good one.
  const auto oldFf = f.dir.Write(
      "ff/FF202605.txt", CrLf({"h", FfLine(141, {{0, "00042"}, {1, Sjis(u"山田")}, {3, "202605"}, {5, "1234567"}})}));
  // A heading without data is refused by converter 2 just as the empty file is by converter 1.
  const auto oneLine = f.dir.Write("ff/one.txt", "header only\r\n");
  // Refused for its content, yet converter 1 still remembers its folder under FF.
  const auto empty = f.dir.Write("ff/empty.txt", "");
  // Lies in a folder of its own. In the health-checkup window it is dropped after a file from the
  // lists folder, and both boxes share the LIST key, so the key must end at ff1, the folder of the
  // later drop.
  const auto appended = f.dir.Write("ff1/202404_ff1all.csv", "h\r\n");
  // In replace mode 2 this file is refused while the first claim file name is empty: the box stays
  // empty, but DEF already holds the folder. With both names set the same drop fills the box.
  const auto defs = f.dir.Write("defs/defs.csv", "0042,0043\r\n");
  // Dropped just before the good definition file, to show that a refusal leaves the box open for
  // the next drop.
  const auto emptyDefs = f.dir.Write("defs/empty.csv", "");
  // Recognised as CSV, which closes the definition box: the drop that follows there is not taken,
  // shows no dialog and leaves DEF without a folder.
  const auto csvList = f.dir.Write("lists/out.csv", "h,h\r\n1,1,n,a,a,a,a,a,a,a,a,a,1\r\n");
  // Recognised as TSV, which opens the definition box. The list therefore has to be dropped before
  // the definition file.
  const auto tsvList = f.dir.Write("lists/form1.tsv", "id\tname\tb\tc\td\tpost\r\nD1\tn\t\t\t\t1\r\n");
  // Not a valid checkup file, but the box takes it without a warning, as the form is tested when
  // the import runs.
  const auto checkup = f.dir.Write("lists/tokutei.csv", "x\r\n");
  // A folder as the dropped entry itself. It is refused before anything is remembered, so FF stays
  // empty, unlike after a refused file.
  const auto folder = f.dir / "ff";
  const auto P = [](const std::filesystem::path& p) { return FromPath(p); };
  const std::u16string kFfFolder = P(f.dir / "ff"), kDefFolder = P(f.dir / "defs"), kListFolder = P(f.dir / "lists");

  // `boxes` and `last` check just the entries they list; a case with an empty `last` says nothing
  // about the remembered folders.
  struct Case {
    const char* name;
    MakeWindow make;
    std::vector<Drop> drops;
    std::map<std::string, std::u16string> boxes;    // box texts afterwards
    std::map<std::u16string, std::u16string> last;  // [LASTDIR] keys afterwards
    // Extra checks on the window at the end. The two postal-code cases that go on to the
    // definition box use it to see whether that box is enabled.
    std::function<void(const QDialog&)> more = {};
  };
  const Case cases[] = {
      {"converter 1 reads the FF file",
       Make<TfrmConvert>(),
       {{"Edit1", {ff}, {}}},
       {{"Edit1", P(ff)}},
       {{u"FF", kFfFolder}}},
      {"converter 1 refuses a file without data",
       Make<TfrmConvert>(),
       {{"Edit1", {empty}, {Warn(kNotFfFile)}}},
       {{"Edit1", u""}},
       {{u"FF", kFfFolder}}},
      {"converter 1 refuses a folder",
       Make<TfrmConvert>(),
       {{"Edit1", {folder}, {Warn(kDropFolder)}}},
       {{"Edit1", u""}},
       {{u"FF", u""}}},
      {"converter 2 reads the year-month",
       Make<TfrmConvert2>(),
       {{"Edit1", {oldFf}, {}}},
       {{"Edit1", P(oldFf)}},
       {{u"FF", kFfFolder}}},
      {"converter 2 refuses a file of one line after a good one",
       Make<TfrmConvert2>(),
       {{"Edit1", {oldFf}, {}}, {"Edit1", {oneLine}, {Warn(kNotFfFile)}}},
       {{"Edit1", P(oldFf)}},
       {{u"FF", kFfFolder}}},
      {"the FF1 window takes any appended file",
       Make<TfrmFF1MergeVCL2>(),
       {{"Edit4", {appended}, {}}},
       {{"Edit4", P(appended)}},
       {{u"FF1", P(f.dir / "ff1")}}},
      {"replace: the input alone, without the definition step",
       Replace(1, u"", u""),
       {{"Edit1", {ff}, {}}, {"Edit1", {empty}, {Warn(kNotFfFile)}}},
       {{"Edit1", P(ff)}, {"Edit3", u""}},
       {{u"FF", kFfFolder}, {u"DEF", u""}}},
      {"replace: an empty input first is refused",
       Replace(1, u"", u""),
       {{"Edit1", {empty}, {Warn(kNotFfFile)}}},
       {{"Edit1", u""}},
       {}},
      {"replace: the definition file alone",
       Replace(1, u"", u""),
       {{"Edit3", {emptyDefs}, {Warn(kNotDefinitionFile)}}, {"Edit3", {defs}, {}}},
       {{"Edit1", u""}, {"Edit3", P(defs)}},
       {{u"DEF", kDefFolder}, {u"FF", u""}}},
      {"replace 2: the definition button's test of the claim files comes first",
       Replace(2, u"", u"kokuho.UKE"),
       {{"Edit3", {defs}, {Warn(kNoShahoChosen)}}},
       {{"Edit3", u""}},
       {{u"DEF", kDefFolder}}},
      {"replace 2 with both claim files",
       Replace(2, u"shaho.UKE", u"kokuho.UKE"),
       {{"Edit3", {defs}, {}}},
       {{"Edit3", P(defs)}},
       {{u"DEF", kDefFolder}}},
      {"postal code: a tsv list is recognised and opens the definition box",
       Make<TfrmOYubin>(),
       {{"Edit1", {tsvList}, {}}, {"Edit2", {defs}, {}}},
       {{"Edit1", P(tsvList)}, {"Edit3", u"TSV"}, {"Edit2", P(defs)}},
       {{u"LIST", kListFolder}, {u"DEF", kDefFolder}},
       [](const QDialog& frm) { EXPECT_TRUE(Get<QLineEdit>(frm, "Edit2")->isEnabled()); }},
      {"postal code: a csv list keeps the definition box closed to drops",
       Make<TfrmOYubin>(),
       {{"Edit1", {csvList}, {}}, {"Edit2", {defs}, {}, false}},
       {{"Edit1", P(csvList)}, {"Edit3", u"CSV"}, {"Edit2", u""}},
       {{u"LIST", kListFolder}, {u"DEF", u""}},
       [](const QDialog& frm) { EXPECT_FALSE(Get<QLineEdit>(frm, "Edit2")->isEnabled()); }},
      {"postal code: an empty list is refused",
       Make<TfrmOYubin>(),
       {{"Edit1", {empty}, {Warn(lists::postcode::kNotOutputFile)}}},
       {{"Edit1", u""}, {"Edit3", u""}},
       {}},
      {"health checkup: both boxes take their files as chosen",
       Make<TfrmTokutei>(),
       {{"Edit1", {checkup}, {}}, {"Edit2", {appended}, {}}},
       {{"Edit1", P(checkup)}, {"Edit2", P(appended)}},
       {{u"LIST", P(f.dir / "ff1")}}},
      {"health checkup: several files on one box",
       Make<TfrmTokutei>(),
       {{"Edit2", {checkup, appended}, {Warn(kDropSeveral)}}},
       {{"Edit2", u""}},
       {{u"LIST", u""}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh workspace for each case, so the remembered folders come from its own drops. The
    // dropped files stay in `f`, which all cases share.
    UiFolder g;
    ScriptedDialogs dialogs;
    ScriptedWindowOpener windows(dialogs);
    std::unique_ptr<QDialog> frm = c.make(g.ws, dialogs, windows);
    frm->show();
    for (const Drop& drop : c.drops) {
      SCOPED_TRACE(drop.box);
      // Queued before the drop, because the box shows its warning while the drop is being handled.
      dialogs.Expect(drop.boxes);
      EXPECT_EQ(DropFiles(Get<QLineEdit>(*frm, drop.box), drop.entries), drop.taken);
    }
    for (const auto& [box, text] : c.boxes) EXPECT_EQ(Text(Get<QLineEdit>(*frm, box.c_str())->text()), text) << box;
    for (const auto& [key, folderText] : c.last)
      EXPECT_EQ(IFReadIniStr(g.ws, u"LASTDIR", key, u""), folderText) << ToUtf8(key);
    // An empty function must not be called, and most cases leave it empty.
    if (c.more) c.more(*frm);
  }
}

}  // namespace
}  // namespace tolvik::ui::test

// The window's Present and the command line's Invocation::Report read the same ToolRun: what the
// window shows in its boxes the command line writes on stderr, its console line and its outputs go
// to stdout, in the same order.

#include "ui/present.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "cli/command.h"
#include "core/text/utf.h"
#include "scripted_dialogs.h"
#include "scripted_window_opener.h"
#include "support/outcome.h"
#include "ui_fixture.h"

namespace tolvik::ui::test {
namespace {

// A line end closes a line and does not open another: "a\n" gives one line, "a\n\nb" gives three
// with an empty one between, and empty text gives none.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

struct Case {
  const char* name;
  ToolRun run;
  std::vector<Step> window;  // the boxes in order
  int status;                // the command line's exit status
};

// Pairs each outcome with the boxes it must show and its exit status: 0 for a run that got through
// or did nothing, 1 for a refused one, 2 for a failure.
std::vector<Case> Cases() {
  const std::u16string fullPath = u"/downloads/202607_ff1all.csv";
  ToolRun noticed = ToolRun::Wrote(u"tokutei.csv");
  // The notice has to appear as an information box ahead of the result window.
  noticed.As<ToolRun::Delivered>()->notice = u"対象の患者がいません";
  ToolRun accounted = ToolRun::Wrote(u"kenshinR.txt");
  accounted.account = {{u"置換: 3件", {}}, {u"定義のない番号: 1件", {u"0009"}}};
  return {
      {"warning", ToolRun::Warning(u"ファイルがありません。"), {Warn(u"ファイルがありません。")}, 1},
      {"warning asked as information",
       {ToolRun::Refused{u"連携ファイル該当年月を入力してください", true}},
       {Info(u"連携ファイル該当年月を入力してください")},
       1},
      {"one output", ToolRun::Wrote(u"a_carte.csv"), {Result(u"a_carte.csv" + std::u16string(kCreated))}, 0},
      {"two outputs",
       {ToolRun::Delivered{u"変換しました", u"shaho.uke", u"kokuho.uke", std::nullopt}},
       {Result(u"変換しました")},
       0},
      {"with its account", accounted, {Result(u"kenshinR.txt" + std::u16string(kCreated))}, 0},
      {"information along the way",
       noticed,
       {Info(u"対象の患者がいません"), Result(u"tokutei.csv" + std::u16string(kCreated))},
       0},
      {"information without an output",
       {ToolRun::Announced{u"対象の患者がいません", {}}},
       {Info(u"対象の患者がいません")},
       0},
      {"caught failure",
       {ToolRun::CaughtFailure{u"エラーが発生しました:読めません"}},
       {Info(u"エラーが発生しました:読めません")},
       2},
      {"console line",
       {ToolRun::ConsoleFailure{u"Error: 列がありません"}},
       {Console(u"Error: 列がありません"), Fails()},
       2},
      {"message in an information box", {ToolRun::Announced{u"作成しました", fullPath}}, {Info(u"作成しました")}, 0},
      {"silent export", {ToolRun::Quiet{u"output.tsv"}}, {}, 0},
      {"nothing done", ToolRun{}, {}, 0},
  };
}

TEST(Present, ShowsEachRunAsTheCommandLineReportsIt) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.name);
    UiFolder f;
    // The script fixes which boxes appear and in what order; the calls recorded from it serve
    // below as the source of what the command line should print.
    ScriptedDialogs dialogs(c.window);
    ScriptedWindowOpener windows(dialogs);
    Present(dialogs, windows, nullptr, c.run);

    cli::Invocation inv;
    inv.ws = f.ws;
    // Capturing starts after Present, so only what Report prints is compared.
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    inv.Report(c.run);
    const std::vector<std::string> out = Lines(testing::internal::GetCapturedStdout());
    const std::vector<std::string> err = Lines(testing::internal::GetCapturedStderr());
    EXPECT_EQ(inv.status(), c.status);

    // What the window showed, as the command line writes it.
    std::vector<std::string> wantOut;
    std::vector<std::string> wantErr;
    const std::vector<Call>& shown = dialogs.calls;
    for (size_t i = 0; i < shown.size(); ++i) {
      switch (shown[i].box) {
        case Box::Warning:
        case Box::Information:
          wantErr.push_back(ToUtf8(shown[i].text));
          break;
        case Box::Console:
          wantOut.push_back(ToUtf8(shown[i].text));
          break;
        case Box::Error:
          // Protects the look back at the call before: an error box can never come first.
          ASSERT_GT(i, 0u);
          EXPECT_EQ(shown[i].text, shown[i - 1].text) << "the error box repeats the console line";
          break;
        // The result window's message is expected on neither stream. Its output names are compared
        // here, and the paths are added to stdout after the loop.
        case Box::Result:
          EXPECT_EQ(shown[i].details,
                    (std::vector<std::u16string>{tolvik::test::Output1(c.run), tolvik::test::Output2(c.run)}));
          ASSERT_EQ(shown[i].account.size(), c.run.account.size()) << "the result window gets the run's account";
          for (size_t f = 0; f < c.run.account.size(); ++f) {
            EXPECT_EQ(shown[i].account[f].text, c.run.account[f].text);
            EXPECT_EQ(shown[i].account[f].items, c.run.account[f].items);
          }
          break;
        default:
          ADD_FAILURE() << "a run shows no other box";
      }
    }
    // The outputs of a run that got through, a bare name taken as lying in the output folder.
    if (!c.run.Stopped()) {
      // Runs without a result window count as well: the silent export shows no box, yet its
      // output.tsv must be printed. An empty name means there is no such output.
      for (const std::u16string& name : {tolvik::test::Output1(c.run), tolvik::test::Output2(c.run)}) {
        if (name.empty()) continue;
        const std::filesystem::path path = ToPath(name);
        const std::filesystem::path full = path.has_parent_path() ? path : f.ws.outputDir / path;
        // Separators are turned into the platform's own so that the text matches on each system;
        // this needs a copy because `full` is const.
        wantOut.push_back(ToUtf8(FromPath(std::filesystem::path(full).make_preferred())));
      }
    }
    EXPECT_EQ(out, wantOut);
    EXPECT_EQ(err, wantErr);
  }
}

}  // namespace
}  // namespace tolvik::ui::test

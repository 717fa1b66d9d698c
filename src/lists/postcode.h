#pragma once
// The postal-code conversion of the window 郵便番号変換 (TfrmOYubin): a patient OUTPUT file (CSV) or an
// outpatient form 1 intermediate file (TSV, with a definition file of patient number,data id lines)
// becomes "<YYYYMM>_postcode.csv": patient number, name, the target month's first day, postal digits.
// Every routine a button of the window calls is here, so the window and tolvik-cli share them.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/files/text_file.h"
#include "core/records/compact_key_index.h"
#include "core/run/path_box.h"
#include "core/run/tool_run.h"
#include "core/run/workspace.h"

namespace tolvik::lists::postcode {

inline constexpr char16_t kChooseInputPrompt[] = u"OUTPUTまたは外来様式１中間ファイルを選択します";
inline constexpr char16_t kNotOutputFile[] = u"OUTPUTファイルではありません。";
inline constexpr char16_t kChooseDefinitions[] = u"変更定義ファイルを選択してください";
inline constexpr char16_t kNoOutputFile[] = u"OUTPUTファイルがありません。";
inline constexpr char16_t kNoIntermediateFile[] = u"外来様式１中間ファイルがありません。";
inline constexpr char16_t kNoDefinitionFile[] = u"変換定義ファイルファイルがありません。";
inline constexpr char16_t kHeader[] = u"患者番号,氏名,診療年月,郵便番号";
inline constexpr char16_t kOutputSuffix[] = u"_postcode.csv";
inline constexpr char16_t kCsvKind[] = u"CSV";
inline constexpr char16_t kTsvKind[] = u"TSV";

// The kind of a first line: 2 (TSV) when it holds a tab and at least as many tabs as commas, else 1
// (CSV) when it holds a comma, else 0.
int GetTextFileFormat(std::u16string_view line);

// The digits of a postal code; full-width digits count as their ASCII digits, everything else goes.
std::u16string PostDigits(std::u16string_view postalCode);

// The definition file's mapping: the text after a line's first comma (the data id) to the text before
// it (the patient number, kept in its CP932 bytes). A line without a comma gives nothing; a later line
// wins. Built once per run from the file, read ByBom; throws Error when it cannot be read. Held
// compactly (a definition file may map millions of ids) and looked up by the id's bytes.
class KarteDefinitions {
 public:
  explicit KarteDefinitions(const std::filesystem::path& file);
  // The patient number for the data id `dataId` (compared exactly), or empty.
  std::string_view GetKarte(std::u16string_view dataId) const;
  // The same for the bytes of a data id read in `encoding`.
  std::string_view GetKarte(std::string_view dataId, TextEncoding encoding) const;

 private:
  CompactKeyIndex ids_;  // TextKey of the data ids, each with its last line's patient number (CP932)
};

// Converts a CSV input; the year and month texts are the boxes as typed. Lines are split at commas
// only and every item is trimmed.
ToolRun Cnv(const Workspace& ws, std::u16string_view yearText, std::u16string_view monthText, const PathBox& inputFile);
// Converts a TSV input with the definition file `definitionFile`.
ToolRun Cnv2(const Workspace& ws, std::u16string_view yearText, std::u16string_view monthText, const PathBox& inputFile,
             const PathBox& definitionFile);

// What choosing the input recognised once the file dialog has answered.
struct ChosenInput {
  std::u16string path;  // the file chosen, as its path box shows it
  std::u16string kind;  // "CSV", "TSV", or empty for a file of neither kind
};
// `chosen` is "" when the dialog was cancelled. Refused (a file without lines, or none): the path
// and the kind stay what they were. Throws Error when the chosen file cannot be read.
Choice<ChosenInput> ChooseInput(const PathBox& chosen);

// What the window holds when its run button is pressed.
struct Form {
  std::u16string year;  // the target month's era year and month, as typed
  std::u16string month;
  std::u16string kind;        // the kind the last choice recognised
  PathBox input;              // the input's path box
  PathBox definitions;        // the definition file's path box
  std::u16string recognised;  // the path whose kind the last choice recognised
};

struct Execution {
  ToolRun run;
  // false: no conversion ran, for there is no input of a kind it knows (none named, a file of
  // neither kind, a path naming no file); `run` is then the warning that says which, and nothing is
  // written.
  bool ran = false;
  std::u16string kind;  // the kind the conversion went by: "CSV" (Cnv), "TSV" (Cnv2), or empty
  // Set when the input box no longer held the recognised path and its file was recognised at the run:
  // to be taken as a choice is. A refused file stops the run with the choice's warning instead.
  std::optional<ChosenInput> recognised;
};

// The run button 変換実行: Cnv for a CSV input, Cnv2 for a TSV input once a definition file is named.
// An input path other than the recognised one is recognised again first.
Execution Execute(const Workspace& ws, const Form& form);

}  // namespace tolvik::lists::postcode

/*
 * Turns the outcome of a tool run into console output and an exit status. Report picks one case
 * per outcome type and passes it to the small writers below, which choose the stream. Warn and
 * Fail also raise the status, while Info and Print leave it alone, so the failure cases in Report
 * call Raise themselves. Since Raise only moves upwards, a later success never hides an earlier
 * failure.
 */
#include "cli/invocation.h"

#include "cli/console.h"
#include "core/text/utf.h"
#include "lists/target_month.h"

namespace tolvik::cli {

// An option that was not given and one given an empty value both come back empty; Has tells them
// apart.
std::u16string Invocation::Option(const std::string& option) const {
  auto it = options_.find(option);
  return it == options_.end() ? std::u16string() : it->second;
}

std::pair<std::u16string, std::u16string> Invocation::TargetMonthTexts() const {
  const auto start = lists::InitTargetMonth(ws.today);
  // Year and month fall back separately: with only --month given, the year still comes from
  // ws.today.
  return {Has("year") ? Option("year") : start.year, Has("month") ? Option("month") : start.month};
}

void Invocation::Report(const ToolRun& run) {
  std::visit(OutcomeCases{
                 [&](const ToolRun::Refused& refused) { Warn(refused.message); },
                 [&](const ToolRun::CaughtFailure& failure) {
                   Info(failure.text);
                   Raise(2);
                 },
                 [&](const ToolRun::ConsoleFailure& failure) {
                   Print(failure.line);
                   Raise(2);
                 },
                 [&](const ToolRun::Delivered& delivered) {
                   if (delivered.notice) Info(*delivered.notice);
                   // Either name may be empty, meaning there is no such output to list.
                   for (const auto* name : {&delivered.output1, &delivered.output2})
                     if (!name->empty()) Wrote(ToPath(*name));
                 },
                 [&](const ToolRun::Announced& announced) {
                   if (!announced.output.empty()) Wrote(ToPath(announced.output));
                   Info(announced.message);
                 },
                 [&](const ToolRun::Quiet& quiet) {
                   if (!quiet.output.empty()) Wrote(ToPath(quiet.output));
                 },
             },
             run.outcome);
  if (Has("summary")) Tell(run.account);
}

void Invocation::Tell(const RunAccount& account) {
  for (const AccountFact& fact : account) {
    Info(fact.text);
    for (const std::u16string& item : fact.items) Info(u"  " + item);
  }
}

void Invocation::Answer(const Choice<std::u16string>& answer) {
  // The refusal is tested first, as the answer is dereferenced only when there is one.
  if (answer.refused())
    Warn(answer.warning());
  else
    Print(*answer);
}

void Invocation::Fail(std::u16string_view text) {
  WriteMessage(Stream::Err, text);
  Raise(2);
}

void Invocation::Wrote(const std::filesystem::path& file) {
  // A bare "a.csv" is joined to ws.outputDir; a name with a folder part is kept as it is.
  std::filesystem::path full = file.has_parent_path() ? file : ws.outputDir / file;
  // On Windows a folder given with "/" would otherwise be printed half in one form, half in the other.
  WritePath(FromPath(full.make_preferred()));
}

void Invocation::Warn(std::u16string_view text) {
  WriteMessage(Stream::Err, text);
  Raise(1);
}

void Invocation::Info(std::u16string_view text) {
  WriteMessage(Stream::Err, text);
}

void Invocation::Print(std::u16string_view text) {
  WriteMessage(Stream::Out, text);
}

}  // namespace tolvik::cli

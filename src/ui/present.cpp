#include "ui/present.h"

#include "ui/account_text.h"

namespace tolvik::ui {

void Present(Dialogs& dialogs, WindowOpener& windows, QWidget* parent, const ToolRun& run) {
  std::visit(OutcomeCases{
                 [&](const ToolRun::Refused& refused) {
                   if (refused.asInformation)
                     dialogs.Information(parent, refused.message);
                   else
                     dialogs.Warning(parent, refused.message);
                 },
                 // The one tool that catches its own failures reports them in an information box.
                 [&](const ToolRun::CaughtFailure& failure) { dialogs.Information(parent, failure.text); },
                 // A desktop user has no console: the line also reaches the error box.
                 [&](const ToolRun::ConsoleFailure& failure) {
                   dialogs.ConsoleLine(failure.line);
                   dialogs.ErrorBox(parent, failure.line);
                 },
                 [&](const ToolRun::Delivered& delivered) {
                   if (delivered.notice) dialogs.Information(parent, *delivered.notice);
                   windows.OpenMsg(parent, delivered.message, delivered.output1, delivered.output2, run.account);
                 },
                 // The box that stands for a result window tells the account under its message.
                 [&](const ToolRun::Announced& announced) {
                   dialogs.Information(parent, WithAccount(announced.message, run.account));
                 },
                 [&](const ToolRun::Quiet&) {},
             },
             run.outcome);
}

}  // namespace tolvik::ui

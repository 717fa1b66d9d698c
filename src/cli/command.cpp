/*
 * Takes one command line from its argument list to an exit status. Registrar objects fill a table
 * sorted by name; Main sets up Qt, MainStatus answers help and version itself or picks a table
 * entry, and RunCommand parses the options, fills an Invocation and calls the command. The command
 * reports through that Invocation, which prints results on standard output and warnings on
 * standard error, and records a status. A failed write to standard output is kept in stdoutErrno,
 * and Main turns it into status 2 at the end.
 */
#include "cli/command.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QStringList>
#include <QTranslator>
#include <cerrno>
#include <cstdio>

#include "core/files/error.h"
#include "core/text/utf.h"
#include "lists/target_month.h"

namespace tolvik::cli {

namespace {

// The table is a local static, built at the first call, because Registrar objects in other source
// files call this during static initialization, whose order across files is not fixed. A plain
// global could still be unconstructed then.
std::vector<CommandInfo>& Commands() {
  static std::vector<CommandInfo> commands;
  return commands;
}

QString Q(std::string_view utf8) {
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}
std::u16string U(const QString& s) {
  return std::u16string(reinterpret_cast<const char16_t*>(s.utf16()), s.size());
}

// The first failure to write standard output (full disk, closed pipe): its errno, or 0.
int stdoutErrno = 0;

// Keeps the first failure only. EIO stands in when errno is 0, since 0 in stdoutErrno means that
// nothing failed.
void NoteStdoutFailure() {
  if (stdoutErrno == 0) stdoutErrno = errno != 0 ? errno : EIO;
}

// Clears errno so that an older error is not taken for this one, and flushes at once so that a
// full disk shows up at the write that met it. A failure on standard error is not recorded.
void WriteBytes(std::FILE* stream, std::string_view bytes) {
  errno = 0;
  bool written = std::fwrite(bytes.data(), 1, bytes.size(), stream) == bytes.size();
  if (std::fflush(stream) != 0) written = false;
  if (!written && stream == stdout) NoteStdoutFailure();
}

void PrintLine(std::FILE* stream, std::u16string_view text) {
  WriteBytes(stream, ToUtf8(text) + "\n");
}

// The parser's own refusals (an unknown option, a missing value) in the program's language.
class ParserTexts : public QTranslator {
 public:
  QString translate(const char* context, const char* sourceText, const char* /*disambiguation*/ = nullptr,
                    int /*n*/ = -1) const override {
    // A null string tells Qt that this translator has no text, so it goes on to the source text.
    // The %1 in the translations must stay, as the parser fills it in afterwards.
    if (std::string_view(context) != "QCommandLineParser") return {};
    const std::string_view source(sourceText);
    if (source == "Unknown option '%1'." || source == "Unknown options: %1.") return Q("不明なオプションです：%1");
    if (source == "Missing value after '%1'.") return Q("%1 の値を指定してください");
    if (source == "Unexpected value after '%1'.") return Q("%1 には値を指定できません");
    return {};
  }
};

std::u16string HelpHint(const std::string& command) {
  return u"tolvik-cli " + FromUtf8(command) + u" --help";
}

// The one refusal of a required option that was not given.
std::u16string MissingOptionText(const CommandInfo& command, const OptionInfo& option) {
  // With the name "month", the value name "MM" and refusalNamesValue set, the text starts "--month
  // MM". The brackets hold the option's own hint, or the command's --help line if it has none.
  std::u16string text = u"--" + FromUtf8(option.name);
  if (option.refusalNamesValue) text += u" " + FromUtf8(option.valueName);
  text += u" を指定してください（";
  text += option.refusalHint.empty() ? HelpHint(command.name) : FromUtf8(option.refusalHint);
  return text + u"）";
}

std::string GeneralHelp() {
  std::string text =
      "使い方: tolvik-cli COMMAND [OPTIONS] ARGS\n"
      "Usage: tolvik-cli COMMAND [OPTIONS] ARGS\n\n"
      "Commands:\n";
  for (const auto& c : Commands()) {
    text += "  " + c.name;
    // Pads the name to 16 columns: "anonymize" has 9 letters and gets 7 spaces. A name of 16 or
    // more still gets one space, and the test keeps the unsigned subtraction from wrapping.
    text += std::string(c.name.size() < 16 ? 16 - c.name.size() : 1, ' ');
    text += c.summary + "\n";
  }
  text +=
      "\nCommon options:\n"
      "  --out DIR   where outputs are created (default: the current folder)\n"
      "  --ini FILE  settings file (default: user.ini beside the program)\n"
      "  --help      help of a command\n"
      "  --version   the program's version\n"
      "\nExit status: 0 every output written, 1 a warning stopped a step, 2 an error.\n";
  return text;
}

int RunCommand(const CommandInfo& command, const std::vector<std::string>& args) {
  QCommandLineParser parser;
  parser.setApplicationDescription(Q(command.summary));
  // Makes "-out" mean the same as "--out"; by default Qt would read it as the short options o, u
  // and t.
  parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
  parser.addHelpOption();
  parser.addOption({QStringLiteral("out"), QStringLiteral("Folder where outputs are created."), QStringLiteral("DIR")});
  parser.addOption({QStringLiteral("ini"), QStringLiteral("Settings file."), QStringLiteral("FILE")});
  for (const auto& o : command.options) {
    if (o.valueName.empty())
      parser.addOption({Q(o.name), Q(o.description)});
    else
      parser.addOption({Q(o.name), Q(o.description), Q(o.valueName), Q(o.defaultValue)});
  }
  for (const auto& [name, description] : command.positionals) parser.addPositionalArgument(Q(name), Q(description));

  // The parser skips the first entry as the program's name, so without it the first real argument
  // would be lost.
  QStringList list{QStringLiteral("tolvik-cli ") + Q(command.name)};
  for (const auto& a : args) list << Q(a);
  // parse() only reports a failure, where process() would print its own text and end the program,
  // bypassing the hint and status 2.
  if (!parser.parse(list)) {
    PrintLine(stderr, U(parser.errorText()) + u"（" + HelpHint(command.name) + u"）");
    return 2;
  }
  // Comes before the argument count and the required options are checked, so that "--help" works
  // alone.
  if (parser.isSet(QStringLiteral("help"))) {
    // Qt names the program only; the usage line should name the command too.
    QString text = parser.helpText();
    text.replace(QStringLiteral("tolvik-cli [options]"),
                 QStringLiteral("tolvik-cli ") + Q(command.name) + QStringLiteral(" [options]"));
    WriteBytes(stdout, text.toStdString());
    return 0;
  }
  // The count must match exactly, which lets a command index inv.args up to its declared
  // positionals without a check. An empty argument counts too, so "" can stand for a claim file
  // that is not there.
  QStringList positional = parser.positionalArguments();
  if (static_cast<size_t>(positional.size()) != command.positionals.size()) {
    PrintLine(stderr, u"引数の数が正しくありません（" + HelpHint(command.name) + u"）");
    return 2;
  }

  // --out stands for the program folder and the Downloads folder alike.
  const std::filesystem::path programDir = ToPath(U(QCoreApplication::applicationDirPath()));
  const QString out = parser.isSet(QStringLiteral("out")) ? parser.value(QStringLiteral("out")) : QDir::currentPath();
  const std::filesystem::path outputDir = ToPath(U(QDir(out).absolutePath()));
  const QDate today = QDate::currentDate();
  Invocation inv;
  inv.ws = Workspace::Make(programDir, outputDir, outputDir,
                           parser.isSet(QStringLiteral("ini")) ? ToPath(U(parser.value(QStringLiteral("ini"))))
                                                               : DefaultSettingsFile(programDir),
                           {today.year(), today.month(), today.day()});
  for (const QString& p : positional) inv.args.push_back(U(p));
  // An option is stored if it was given or has a default. One without a value is stored as "1", so
  // it must have no default, or it would be on in every run.
  for (const auto& o : command.options)
    if (parser.isSet(Q(o.name)) || !o.defaultValue.empty())
      inv.options()[o.name] = o.valueName.empty() ? u"1" : U(parser.value(Q(o.name)));

  // With an error code, a folder that cannot be examined counts as missing instead of throwing,
  // which matters here because the try block starts further down.
  std::error_code ec;
  if (!command.createsOut && !std::filesystem::is_directory(inv.ws.outputDir, ec)) {
    PrintLine(stderr, u"出力フォルダがありません：" + FromPath(inv.ws.outputDir));
    return 2;
  }
  for (const auto& o : command.options) {
    if (o.required && !inv.Has(o.name)) {
      PrintLine(stderr, MissingOptionText(command, o));
      return 2;
    }
  }
  try {
    int status = command.run(inv);
    // The worse of the two statuses wins: a command that returns 0 after a warning recorded 1 ends
    // with 1.
    return status > inv.status() ? status : inv.status();
  } catch (const Error& e) {
    PrintLine(stderr, ErrorText(e));
    return 2;
  } catch (const std::exception& e) {
    // Not one of the program's own failures: say so, since its text may be a library's English.
    PrintLine(stderr, u"予期しないエラーが発生しました：" + ErrorText(e));
    return 2;
  }
}

int MainStatus(const std::vector<std::string>& args) {
  // Help that was asked for goes to standard output with status 0. A call without arguments is an
  // error: the same text goes to standard error with status 2.
  if (args.empty() || args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
    WriteBytes(args.empty() ? stderr : stdout, GeneralHelp());
    return args.empty() ? 2 : 0;
  }
  if (args[0] == "--version" || args[0] == "-v") {
    WriteBytes(stdout, std::string("tolvik-cli ") + TOLVIK_VERSION + "\n");
    return 0;
  }
  for (const auto& c : Commands())
    if (c.name == args[0]) return RunCommand(c, std::vector<std::string>(args.begin() + 1, args.end()));
  PrintLine(stderr, u"不明なコマンドです：" + FromUtf8(args[0]) + u"（tolvik-cli --help）");
  return 2;
}

}  // namespace

Positionals ClaimPairArguments() {
  return {{"SHAHO", "the 社保 claim file (\"\" for none)"}, {"KOKUHO", "the 国保 claim file (\"\" for none)"}};
}

std::vector<OptionInfo> TargetMonthOptions() {
  return {
      {"year", "YY", "era (Reiwa) year of the target month, two digits (default: this year's)", ""},
      {"month", "MM", "month of the target month, two digits (default: this month)", ""},
  };
}

std::vector<OptionInfo> Concat(std::vector<OptionInfo> first, const std::vector<OptionInfo>& more) {
  first.insert(first.end(), more.begin(), more.end());
  return first;
}

std::pair<std::u16string, std::u16string> Invocation::TargetMonthTexts() const {
  // Year and month fall back separately: with only --month given, the year still comes from
  // today's target month.
  const auto start = lists::InitTargetMonth(ws.today);
  return {Has("year") ? Option("year") : start.year, Has("month") ? Option("month") : start.month};
}

std::u16string Invocation::Option(const std::string& option) const {
  auto it = options_.find(option);
  return it == options_.end() ? std::u16string() : it->second;
}

void Invocation::Wrote(const std::filesystem::path& file) {
  // A bare name is placed in the output folder, while a path that has a parent is printed as it
  // is: "a.csv" gains the folder, "sub/a.csv" does not.
  std::filesystem::path full = file.has_parent_path() ? file : ws.outputDir / file;
  PrintLine(stdout, FromPath(full));
}

void Invocation::Warn(std::u16string_view text) {
  PrintLine(stderr, text);
  SetStatus(1);
}

void Invocation::Info(std::u16string_view text) {
  PrintLine(stderr, text);
}

void Invocation::Print(std::u16string_view text) {
  PrintLine(stdout, text);
}

// Maps an outcome to a stream and a status: a refusal gives 1, either kind of failure gives 2, and
// the other outcomes leave the status alone. A ConsoleFailure line goes to standard output, a
// CaughtFailure text to standard error.
void Invocation::Report(const ToolRun& run) {
  std::visit(OutcomeCases{
                 [&](const ToolRun::Refused& refused) { Warn(refused.message); },
                 [&](const ToolRun::CaughtFailure& failure) {
                   Info(failure.text);
                   SetStatus(2);
                 },
                 [&](const ToolRun::ConsoleFailure& failure) {
                   Print(failure.line);
                   SetStatus(2);
                 },
                 [&](const ToolRun::Delivered& delivered) {
                   if (delivered.notice) Info(*delivered.notice);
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
}

// Inserts before the first name that is not smaller, which keeps the help list sorted whatever the
// registration order. If a name is registered twice, the later entry comes first and is the one
// MainStatus finds.
Registrar::Registrar(CommandInfo info) {
  auto& commands = Commands();
  auto at = commands.begin();
  while (at != commands.end() && at->name < info.name) ++at;
  commands.insert(at, std::move(info));
}

int Main(const std::vector<std::string>& args) {
  // Qt keeps references to argc and argv as long as the application object lives, so these locals
  // are declared before it and outlive it.
  int argc = 1;
  char name[] = "tolvik-cli";
  char* argv[] = {name, nullptr};
  QCoreApplication app(argc, argv);  // for the program folder; arguments are parsed per command
  ParserTexts parserTexts;
  QCoreApplication::installTranslator(&parserTexts);
  int status = MainStatus(args);
  // Every path printed is an output a script goes on with: a lost line is an error, not a success.
  errno = 0;
  // Last chance to notice lost output; an error recorded earlier keeps its place as the reason.
  // Status 2 then replaces whatever the command returned.
  if (std::fflush(stdout) != 0 || std::ferror(stdout)) NoteStdoutFailure();
  if (stdoutErrno != 0) {
    PrintLine(stderr, u"標準出力に書き込めません（" + ReasonText(stdoutErrno) + u"）");
    status = 2;
  }
  return status;
}

}  // namespace tolvik::cli

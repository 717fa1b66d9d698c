#include "cli/program.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QTranslator>
#include <optional>

#include "cli/console.h"
#include "cli/help.h"
#include "cli/invocation.h"
#include "cli/parser.h"
#include "core/files/error.h"
#include "core/text/utf.h"

namespace tolvik::cli {

namespace {

QString Q(std::string_view utf8) {
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}
std::u16string U(const QString& s) {
  return std::u16string(reinterpret_cast<const char16_t*>(s.utf16()), s.size());
}

// The parser's own refusals (an unknown option, a missing value) in the program's language.
class ParserTexts : public QTranslator {
 public:
  QString translate(const char* context, const char* sourceText, const char* /*disambiguation*/ = nullptr,
                    int /*n*/ = -1) const override {
    if (std::string_view(context) != "QCommandLineParser") return {};
    const std::string_view source(sourceText);
    if (source == "Unknown option '%1'." || source == "Unknown options: %1.") return Q("不明なオプションです：%1");
    if (source == "Missing value after '%1'.") return Q("%1 の値を指定してください");
    if (source == "Unexpected value after '%1'.") return Q("%1 には値を指定できません");
    return {};
  }
};

int Refuse(std::u16string_view text) {
  WriteLine(Stream::Err, text);
  return 2;
}

// --out stands for the program folder and the Downloads folder alike; --ini for user.ini beside the
// program.
Workspace MakeWorkspace(const std::map<std::string, std::u16string>& options) {
  auto option = [&](const std::string& name) -> const std::u16string* {
    auto it = options.find(name);
    return it == options.end() ? nullptr : &it->second;
  };
  const std::filesystem::path programDir = ToPath(U(QCoreApplication::applicationDirPath()));
  const std::u16string* out = option("out");
  const QString outText =
      out ? QString::fromUtf16(out->data(), static_cast<qsizetype>(out->size())) : QDir::currentPath();
  const std::filesystem::path outputDir = ToPath(U(QDir(outText).absolutePath()));
  const std::u16string* ini = option("ini");
  const QDate today = QDate::currentDate();
  return Workspace::Make(programDir, outputDir, outputDir, ini ? ToPath(*ini) : DefaultSettingsFile(programDir),
                         {today.year(), today.month(), today.day()});
}

// The refusals of a command line that parsed: a missing output folder, a missing required option.
std::optional<std::u16string> CheckBeforeRun(const CommandInfo& command, const Invocation& inv) {
  std::error_code ec;
  if (!command.createsOut && !std::filesystem::is_directory(inv.ws.outputDir, ec))
    return u"出力フォルダがありません：" + FromPath(inv.ws.outputDir);
  for (const OptionInfo& o : command.options) {
    if (!o.required || inv.Has(o.name)) continue;
    std::u16string text = u"--" + FromUtf8(o.name);
    if (o.refusalNamesValue) text += u" " + FromUtf8(o.valueName);
    text += u" を指定してください（";
    text += o.refusalHint.empty() ? u"tolvik-cli " + FromUtf8(command.name) + u" --help" : FromUtf8(o.refusalHint);
    return text + u"）";
  }
  return std::nullopt;
}

void Run(const CommandInfo& command, Invocation& inv) {
  try {
    command.run(inv);
  } catch (const Error& e) {
    inv.Fail(ErrorText(e));
  } catch (const std::exception& e) {
    // Not one of the program's own failures: say so, since its text may be a library's English.
    inv.Fail(u"予期しないエラーが発生しました：" + ErrorText(e));
  }
}

int RunCommand(const CommandInfo& command, const std::vector<std::string>& args) {
  auto parsed = ParseArguments(command, args);
  if (const auto* refusal = std::get_if<std::u16string>(&parsed)) return Refuse(*refusal);
  auto& arguments = std::get<ParsedArguments>(parsed);
  if (arguments.help) {
    Write(Stream::Out, CommandHelp(command));
    return 0;
  }
  Workspace ws = MakeWorkspace(arguments.options);
  Invocation inv(std::move(ws), std::move(arguments.positionals), std::move(arguments.options));
  if (const auto refusal = CheckBeforeRun(command, inv)) return Refuse(*refusal);
  Run(command, inv);
  return inv.status();
}

int MainStatus(const std::vector<std::string>& args) {
  if (args.empty() || args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
    Write(args.empty() ? Stream::Err : Stream::Out, GeneralHelp());
    return args.empty() ? 2 : 0;
  }
  if (args[0] == "--version" || args[0] == "-v") {
    Write(Stream::Out, std::string("tolvik-cli ") + TOLVIK_VERSION + "\n");
    return 0;
  }
  if (const CommandInfo* command = FindCommand(args[0]))
    return RunCommand(*command, std::vector<std::string>(args.begin() + 1, args.end()));
  return Refuse(u"不明なコマンドです：" + FromUtf8(args[0]) + u"（tolvik-cli --help）");
}

}  // namespace

int Main(const std::vector<std::string>& args) {
  int argc = 1;
  char name[] = "tolvik-cli";
  char* argv[] = {name, nullptr};
  QCoreApplication app(argc, argv);  // for the program folder; arguments are parsed per command
  ParserTexts parserTexts;
  QCoreApplication::installTranslator(&parserTexts);
  int status = MainStatus(args);
  if (const auto failure = StandardOutputFailure()) {
    WriteLine(Stream::Err, u"標準出力に書き込めません（" + *failure + u"）");
    status = 2;
  }
  return status;
}

}  // namespace tolvik::cli

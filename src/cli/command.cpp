#include "cli/command.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QStringList>
#include <cstdio>
#include <iostream>

#include "core/error.h"
#include "core/utf.h"

namespace tolvik::cli {

namespace {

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

void PrintLine(std::FILE* stream, std::u16string_view text) {
  std::string line = ToUtf8(text) + "\n";
  std::fwrite(line.data(), 1, line.size(), stream);
  std::fflush(stream);
}

std::string GeneralHelp() {
  std::string text =
      "使い方: tolvik-cli COMMAND [OPTIONS] ARGS\n"
      "Usage: tolvik-cli COMMAND [OPTIONS] ARGS\n\n"
      "Commands:\n";
  for (const auto& c : Commands()) {
    text += "  " + c.name;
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

  QStringList list{QStringLiteral("tolvik-cli ") + Q(command.name)};
  for (const auto& a : args) list << Q(a);
  if (!parser.parse(list)) {
    PrintLine(stderr, U(parser.errorText()));
    return 2;
  }
  if (parser.isSet(QStringLiteral("help"))) {
    // Qt names the program only; the usage line should name the command too.
    QString text = parser.helpText();
    text.replace(QStringLiteral("tolvik-cli [options]"),
                 QStringLiteral("tolvik-cli ") + Q(command.name) + QStringLiteral(" [options]"));
    std::string help = text.toStdString();
    std::fwrite(help.data(), 1, help.size(), stdout);
    return 0;
  }
  QStringList positional = parser.positionalArguments();
  if (static_cast<size_t>(positional.size()) != command.positionals.size()) {
    PrintLine(stderr, u"引数の数が正しくありません（tolvik-cli " + FromUtf8(command.name) + u" --help）");
    return 2;
  }

  Invocation inv;
  QString programDir = QCoreApplication::applicationDirPath();
  inv.ws.programDir = ToPath(U(programDir));
  QString out = parser.isSet(QStringLiteral("out")) ? parser.value(QStringLiteral("out")) : QDir::currentPath();
  inv.ws.outputDir = ToPath(U(QDir(out).absolutePath()));
  inv.ws.downloadsDir = inv.ws.outputDir;
  inv.ws.settingsFile = parser.isSet(QStringLiteral("ini")) ? ToPath(U(parser.value(QStringLiteral("ini"))))
                                                            : inv.ws.programDir / "user.ini";
  inv.ws.receiptList = ToPath(kDefaultReceiptList);
  QDate today = QDate::currentDate();
  inv.ws.today = {today.year(), today.month(), today.day()};
  for (const QString& p : positional) inv.args.push_back(U(p));
  for (const auto& o : command.options)
    if (parser.isSet(Q(o.name)) || !o.defaultValue.empty())
      inv.options()[o.name] = o.valueName.empty() ? u"1" : U(parser.value(Q(o.name)));

  std::error_code ec;
  if (!std::filesystem::is_directory(inv.ws.outputDir, ec)) {
    PrintLine(stderr, u"出力フォルダがありません：" + FromPath(inv.ws.outputDir));
    return 2;
  }
  try {
    int status = command.run(inv);
    return status > inv.status() ? status : inv.status();
  } catch (const Error& e) {
    PrintLine(stderr, e.text());
    return 2;
  } catch (const std::exception& e) {
    PrintLine(stderr, u"予期しないエラーが発生しました：" + FromUtf8(e.what()));
    return 2;
  }
}

}  // namespace

std::u16string Invocation::Option(const std::string& option) const {
  auto it = options_.find(option);
  return it == options_.end() ? std::u16string() : it->second;
}

void Invocation::Wrote(const std::filesystem::path& file) {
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

void Invocation::Report(const ToolRun& run) {
  if (run.warning) {
    Warn(*run.warning);
    return;
  }
  if (run.information) Info(*run.information);
  if (run.failure) {
    Info(*run.failure);
    SetStatus(2);
    return;
  }
  if (run.consoleLine) {
    Print(*run.consoleLine);
    SetStatus(2);
  }
  for (const auto* name : {&run.gstFile1, &run.gstFile2})
    if (!name->empty()) Wrote(ToPath(*name));
  if (run.delivery == ToolRun::Delivery::InformationBox) Info(run.gstMsg);
}

Registrar::Registrar(CommandInfo info) {
  auto& commands = Commands();
  auto at = commands.begin();
  while (at != commands.end() && at->name < info.name) ++at;
  commands.insert(at, std::move(info));
}

int Main(const std::vector<std::string>& args) {
  int argc = 1;
  char name[] = "tolvik-cli";
  char* argv[] = {name, nullptr};
  QCoreApplication app(argc, argv);  // for the program folder; arguments are parsed per command
  if (args.empty() || args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
    std::string help = GeneralHelp();
    std::fwrite(help.data(), 1, help.size(), args.empty() ? stderr : stdout);
    return args.empty() ? 2 : 0;
  }
  if (args[0] == "--version" || args[0] == "-v") {
    std::printf("tolvik-cli %s\n", TOLVIK_VERSION);
    return 0;
  }
  for (const auto& c : Commands())
    if (c.name == args[0]) return RunCommand(c, std::vector<std::string>(args.begin() + 1, args.end()));
  PrintLine(stderr, u"不明なコマンドです：" + FromUtf8(args[0]) + u"（tolvik-cli --help）");
  return 2;
}

}  // namespace tolvik::cli

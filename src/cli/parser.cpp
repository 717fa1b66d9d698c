#include "cli/parser.h"

#include <QCommandLineParser>
#include <QStringList>

#include "core/text/utf.h"

namespace tolvik::cli {

namespace {

QString Q(std::string_view utf8) {
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}
std::u16string U(const QString& s) {
  return std::u16string(reinterpret_cast<const char16_t*>(s.utf16()), s.size());
}

std::u16string HelpHint(const CommandInfo& command) {
  return u"（tolvik-cli " + FromUtf8(command.name) + u" --help）";
}

}  // namespace

std::variant<ParsedArguments, std::u16string> ParseArguments(const CommandInfo& command,
                                                             const std::vector<std::string>& args) {
  QCommandLineParser parser;
  parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
  parser.addHelpOption();
  std::vector<const OptionInfo*> options;
  for (const auto* list : {&CommonOptions(), &command.options})
    for (const OptionInfo& o : *list) options.push_back(&o);
  for (const OptionInfo* o : options) {
    if (o->valueName.empty())
      parser.addOption({Q(o->name), Q(o->description)});
    else
      parser.addOption({Q(o->name), Q(o->description), Q(o->valueName)});
  }
  QStringList list{QStringLiteral("tolvik-cli")};
  for (const auto& a : args) list << Q(a);
  if (!parser.parse(list)) return U(parser.errorText()) + HelpHint(command);

  ParsedArguments parsed;
  parsed.help = parser.isSet(QStringLiteral("help"));
  if (parsed.help) return parsed;
  const QStringList positional = parser.positionalArguments();
  if (static_cast<size_t>(positional.size()) != command.positionals.size())
    return u"引数の数が正しくありません" + HelpHint(command);
  for (const QString& p : positional) parsed.positionals.push_back(U(p));
  for (const OptionInfo* o : options)
    if (parser.isSet(Q(o->name))) parsed.options[o->name] = o->valueName.empty() ? u"1" : U(parser.value(Q(o->name)));
  return parsed;
}

}  // namespace tolvik::cli

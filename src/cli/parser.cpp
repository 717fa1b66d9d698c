#include "cli/parser.h"

#include <CLI/CLI.hpp>
#include <algorithm>

#include "core/text/printable.h"
#include "core/text/utf.h"

namespace tolvik::cli {

namespace {

std::u16string HelpHint(const CommandInfo& command) {
  return u"（tolvik-cli " + FromUtf8(command.name) + u" --help）";
}

// The name of an option argument as the refusals show it: without its dashes, up to a "=".
std::string NameOf(std::string_view argument) {
  argument.remove_prefix(argument.starts_with("--") ? 2 : argument.starts_with("-") ? 1 : 0);
  return std::string(argument.substr(0, argument.find('=')));
}

// The command's parser. CLI11 keeps what it could not place (unknown options, positional arguments
// beyond the last) together with how it read each; the refusals tell the two apart.
class CommandParser : public CLI::App {
 public:
  explicit CommandParser(const CommandInfo& command) : CLI::App("", "tolvik-cli " + command.name) {
    set_help_flag();
    allow_extras();
    std::string helpNames;
    for (const std::string& name : helpNames_) helpNames += (helpNames.empty() ? "--" : ",--") + name;
    help_ = add_flag(helpNames)->disable_flag_override();
    for (const auto* list : {&CommonOptions(), &command.options}) {
      for (const OptionInfo& o : *list) {
        if (o.valueName.empty())
          options_.emplace_back(&o, add_flag("--" + o.name)->disable_flag_override());
        else
          options_.emplace_back(&o, add_option("--" + o.name)->multi_option_policy(CLI::MultiOptionPolicy::TakeLast));
      }
    }
    for (const auto& [name, description] : command.positionals) positionals_.push_back(add_option(name));
  }

  bool Knows(std::string_view name) const {
    return std::find(helpNames_.begin(), helpNames_.end(), name) != helpNames_.end() ||
           std::any_of(options_.begin(), options_.end(), [&](const auto& o) { return o.first->name == name; });
  }
  bool TakesValue(std::string_view name) const {
    return std::any_of(options_.begin(), options_.end(),
                       [&](const auto& o) { return !o.first->valueName.empty() && o.first->name == name; });
  }

  // What it could not place: the unknown options' names, and whether a positional argument was left.
  std::vector<std::string> UnknownOptions() const {
    std::vector<std::string> names;
    for (const auto& [kind, argument] : missing_)
      if (kind == CLI::detail::Classifier::LONG || kind == CLI::detail::Classifier::SHORT)
        names.push_back(NameOf(argument));
    return names;
  }
  bool PositionalLeft() const {
    return std::any_of(missing_.begin(), missing_.end(),
                       [](const auto& m) { return m.first == CLI::detail::Classifier::NONE; });
  }

  ParsedArguments Parsed() const {
    ParsedArguments parsed;
    parsed.help = help_->count() > 0;
    for (const auto& [info, option] : options_)
      if (option->count() > 0)
        parsed.options[info->name] = info->valueName.empty() ? u"1" : FromUtf8(option->results().back());
    for (const CLI::Option* p : positionals_)
      if (p->count() > 0) parsed.positionals.push_back(FromUtf8(p->results().back()));
    return parsed;
  }

 private:
  const std::vector<std::string> helpNames_ = HelpOptionNames();
  CLI::Option* help_ = nullptr;
  std::vector<std::pair<const OptionInfo*, CLI::Option*>> options_;
  std::vector<CLI::Option*> positionals_;
};

// The command line in the forms CLI11 reads. Two forms the program has always accepted read
// otherwise in CLI11: a long name after one dash ("-out DIR", which CLI11 would take for the short
// options o, u and t) gets its second dash; and an empty value after "=" ("--start=", which CLI11
// would take for a missing one, reading the next argument) becomes an argument of its own. The
// argument after an option that takes a value is that value, whatever it looks like; after "--"
// every argument is positional.
struct Normalized {
  std::vector<std::string> args;
  // The last option written with "=" that takes no value, as typed up to the "=". CLI11 refuses only
  // a value that is not empty ("--help=x"); the program refuses "--help=" too.
  std::string flagWithValue;
  bool valueMissing = false;  // the last argument is an option that takes a value
};

Normalized Normalize(const CommandParser& parser, const std::vector<std::string>& args) {
  Normalized n;
  enum class Next { Option, Value, Positional } next = Next::Option;
  for (const std::string& typed : args) {
    if (next != Next::Option) {
      n.args.push_back(typed);
      if (next == Next::Value) next = Next::Option;
      continue;
    }
    if (typed == "--") next = Next::Positional;
    std::string a = typed;
    if (a.size() >= 2 && a[0] == '-' && a[1] != '-') a.insert(0, "-");
    const size_t assign = a.find('=');
    if (a.size() > 2 && a.starts_with("--") && parser.Knows(NameOf(a))) {
      if (!parser.TakesValue(NameOf(a))) {
        if (assign != std::string::npos) n.flagWithValue = typed.substr(0, typed.find('='));
      } else if (assign == std::string::npos) {
        next = Next::Value;
      } else if (assign == a.size() - 1) {
        a.pop_back();
        n.args.push_back(a);
        a.clear();
      }
    }
    n.args.push_back(std::move(a));
  }
  n.valueMissing = next == Next::Value;
  return n;
}

}  // namespace

std::variant<ParsedArguments, std::u16string> ParseArguments(const CommandInfo& command,
                                                             const std::vector<std::string>& args) {
  CommandParser parser(command);
  const Normalized normalized = Normalize(parser, args);
  try {
    std::vector<std::string> reversed(normalized.args.rbegin(), normalized.args.rend());  // CLI11 reads from the back
    parser.parse(reversed);
  } catch (const CLI::ArgumentMismatch&) {
    // An option that takes a value ended the command line, or a flag was given a value (below).
    if (normalized.valueMissing)
      return Printable(FromUtf8(args.back())) + u" の値を指定してください" + HelpHint(command);
    if (normalized.flagWithValue.empty()) return u"引数を読めません" + HelpHint(command);
  } catch (const CLI::ParseError& e) {
    return u"引数を読めません（" + FromUtf8(e.what()) + u"）" + HelpHint(command);
  }
  if (!normalized.flagWithValue.empty())
    return Printable(FromUtf8(normalized.flagWithValue)) + u" には値を指定できません" + HelpHint(command);
  const std::vector<std::string> unknown = parser.UnknownOptions();
  if (!unknown.empty()) {
    std::string names = unknown.front();
    for (size_t i = 1; i < unknown.size(); ++i) names += ", " + unknown[i];
    return u"不明なオプションです：" + Printable(FromUtf8(names)) + HelpHint(command);
  }
  ParsedArguments parsed = parser.Parsed();
  if (parsed.help) return parsed;
  if (parser.PositionalLeft() || parsed.positionals.size() != command.positionals.size())
    return u"引数の数が正しくありません" + HelpHint(command);
  return parsed;
}

}  // namespace tolvik::cli

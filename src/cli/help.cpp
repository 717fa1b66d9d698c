/*
 * Builds the help texts as strings and leaves printing to the caller. The general text is a fixed
 * frame around a line per command from Commands(). A command's text first gathers option names and
 * descriptions as UTF-16, derives one column width from the longest option name, then sends
 * options and arguments through Entry with that width so both lists line up. Conversion to UTF-8
 * comes last, so the wrapping counts UTF-16 code units, not bytes.
 */
#include "cli/help.h"

#include <algorithm>

#include "core/text/utf.h"

namespace tolvik::cli {

namespace {

// A character the wrapping may break at: the blanks and line separators of Unicode.
bool IsBlank(char16_t c) {
  // The no-break spaces U+00A0 and U+202F count as well, and so does a newline, which lies within
  // 0x09 to 0x0D.
  return c == 0x20 || (c >= 0x09 && c <= 0x0D) || c == 0x85 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

std::u16string Padded(std::u16string text, size_t width) {
  if (text.size() < width) text.append(width - text.size(), u' ');
  return text;
}

// One entry of the help's column: its name (cut into pieces of the column's width when longer) and
// its description, wrapped so that a line stays within 79 code units.
std::u16string Entry(const std::u16string& names, size_t nameWidth, const std::u16string& description) {
  const std::u16string indentation = u"  ";
  size_t nameIndex = 0;
  // Gives the next slice of the name for each line written, so a long name runs down beside its
  // description. Once the name is used up the slices are empty and Padded fills the column with
  // blanks; slices still left after the description get lines of their own.
  auto nextNamePiece = [&] {
    std::u16string piece = names.substr(std::min(nameIndex, names.size()), nameWidth);
    nameIndex += piece.size();
    return piece;
  };

  std::u16string text;
  // Room for the description: a name column of 50 leaves 79 - 53 = 26. Signed, because the
  // positions below use -1 for "none".
  const long long max = 79 - static_cast<long long>(indentation.size() + nameWidth + 1);
  const long long length = static_cast<long long>(description.size());
  long long lineStart = 0;
  long long lastBreakable = -1;
  long long column = 0;
  for (long long i = 0; i < length; ++i) {
    ++column;
    const char16_t c = description[static_cast<size_t>(i)];
    if (IsBlank(c)) lastBreakable = i;

    long long breakAt = -1;
    long long nextLineStart = -1;
    if (column > max && lastBreakable != -1) {
      breakAt = lastBreakable;  // past the width, at the last blank
      // The blank broken at is dropped: it belongs to neither line.
      nextLineStart = lastBreakable + 1;
    } else if ((column > max - 1 && lastBreakable == -1) || i == length - 1) {
      // Here no character is dropped. With room for 26, a first line without blanks is cut after
      // its 26th unit.
      breakAt = i + 1;  // past the width with no blank to break at, or the end
      nextLineStart = breakAt;
    } else if (c == u'\n') {
      breakAt = i;
      nextLineStart = i + 1;
    }
    if (breakAt != -1) {
      text += indentation + Padded(nextNamePiece(), nameWidth) + u' ';
      text += description.substr(static_cast<size_t>(lineStart), static_cast<size_t>(breakAt - lineStart)) + u'\n';
      column = 0;
      lastBreakable = -1;
      lineStart = nextLineStart;
      // Swallows one further blank, so a double space at the break does not indent the next line.
      if (lineStart < length && IsBlank(description[static_cast<size_t>(lineStart)])) ++lineStart;
      // The line's first character is not looked at again: the column counts from the one after.
      i = lineStart;
    }
  }
  while (nameIndex < names.size()) text += indentation + nextNamePiece() + u'\n';
  return text;
}

std::u16string NamesOf(const OptionInfo& option) {
  std::u16string names = u"--" + FromUtf8(option.name);
  if (!option.valueName.empty()) names += u" <" + FromUtf8(option.valueName) + u">";
  return names;
}

}  // namespace

std::string GeneralHelp() {
  std::string text =
      "使い方: tolvik-cli COMMAND [OPTIONS] ARGS\n"
      "Usage: tolvik-cli COMMAND [OPTIONS] ARGS\n\n"
      "Commands:\n";
  for (const auto& c : Commands()) {
    text += "  " + c.name;
    // Pads names to 16 bytes: "convert" gets 9 blanks. A name of 16 or more still gets one, to
    // keep it apart from its summary.
    text += std::string(c.name.size() < 16 ? 16 - c.name.size() : 1, ' ');
    text += c.summary + "\n";
  }
  text +=
      "\nCommon options:\n"
      "  --out DIR   where outputs are created (default: the current folder)\n"
      "  --ini FILE  settings file (default: user.ini beside the program)\n"
      "  --summary   what the run did, on stderr after the outputs written\n"
      "  --help      help of a command\n"
      "  --version   the program's version\n"
      "\nExit status: 0 every output written, 1 a warning stopped a step, 2 an error.\n";
  return text;
}

std::string CommandHelp(const CommandInfo& command) {
  std::vector<std::pair<std::u16string, std::u16string>> options;  // names, description
  std::u16string helpNames;
  for (const std::string& name : HelpOptionNames())
    helpNames += (name.size() == 1 ? u"-" : u"--") + FromUtf8(name) + u", ";
  // Cuts the last ", "; this relies on HelpOptionNames() giving at least one name.
  helpNames.resize(helpNames.size() - 2);
  options.emplace_back(helpNames, u"Displays help on commandline options.");
  for (const auto* list : {&CommonOptions(), &command.options})
    for (const OptionInfo& o : *list) options.emplace_back(NamesOf(o), FromUtf8(o.description));

  size_t width = 0;
  for (const auto& [names, description] : options) width = std::max(width, names.size());
  // A longest name of 20 gives a width of 21, and Entry adds another blank after the column. Names
  // over 50 are cut into slices by Entry. Arguments do not count towards the width, so a long one
  // is sliced too.
  width = std::min<size_t>(50, width + 1);

  std::u16string text = u"Usage: tolvik-cli " + FromUtf8(command.name) + u" [options]";
  for (const auto& [name, description] : command.positionals) text += u" " + FromUtf8(name);
  text += u"\n" + FromUtf8(command.summary) + u"\n\nOptions:\n";
  for (const auto& [names, description] : options) text += Entry(names, width, description);
  if (!command.positionals.empty()) {
    text += u"\nArguments:\n";
    for (const auto& [name, description] : command.positionals)
      text += Entry(FromUtf8(name), width, FromUtf8(description));
  }
  return ToUtf8(text);
}

}  // namespace tolvik::cli

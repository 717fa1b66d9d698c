#include "cli/program.h"

#include <cerrno>
#include <cstdio>
#include <optional>

#include "cli/console.h"
#include "cli/help.h"
#include "cli/invocation.h"
#include "cli/parser.h"
#include "cli/platform.h"
#include "core/files/error.h"
#include "core/files/platform_file.h"
#include "core/text/printable.h"
#include "core/text/utf.h"

namespace tolvik::cli {

namespace {

int Refuse(std::u16string_view text) {
  WriteMessage(Stream::Err, text);
  return 2;
}

// A folder as the user named it, made absolute: "." and ".." taken as written, no separator at the
// end, the platform's separator throughout; an empty name is the current folder (none when the
// current folder is gone).
std::filesystem::path AbsoluteFolder(const std::u16string& name) {
  std::error_code ec;
  std::filesystem::path folder = std::filesystem::current_path(ec);
  if (!name.empty()) folder = (folder / ToPath(name)).lexically_normal();
  if (folder.has_relative_path() && folder.filename().empty()) folder = folder.parent_path();
  return folder.make_preferred();
}

// --out stands for the program folder and the Downloads folder alike; --ini for user.ini beside the
// program.
Workspace MakeWorkspace(const std::map<std::string, std::u16string>& options) {
  auto option = [&](const std::string& name) -> const std::u16string* {
    auto it = options.find(name);
    return it == options.end() ? nullptr : &it->second;
  };
  const std::filesystem::path programDir = ProgramFolder();
  const std::u16string* out = option("out");
  const std::filesystem::path outputDir = AbsoluteFolder(out ? *out : std::u16string());
  const std::u16string* ini = option("ini");
  return Workspace::Make(programDir, outputDir, outputDir, ini ? ToPath(*ini) : DefaultSettingsFile(programDir),
                         LocalToday());
}

// Why a settings file named on the command line cannot serve, if it cannot: it must be a file that
// opens for reading. (A missing user.ini beside the program only means the defaults.) A pipe or a
// device would give its lines to the first reading alone, and the settings are read once per key.
std::optional<std::u16string> UnreadableReason(const std::filesystem::path& file) {
  std::error_code ec;
  const auto status = std::filesystem::status(file, ec);
  if (std::filesystem::is_directory(status)) return ReasonText(EISDIR);
  if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) return u"パイプか装置です";
  SystemError error;
  std::FILE* opened = platform::OpenForBinaryReading(file, error);
  if (!opened) return ReasonText(error);
  std::fclose(opened);
  return std::nullopt;
}

// The refusals of a command line that parsed: a missing output folder, a settings file named by --ini
// that cannot be read, a missing required option.
std::optional<std::u16string> CheckBeforeRun(const CommandInfo& command, const Invocation& inv) {
  std::error_code ec;
  if (!command.createsOut && !std::filesystem::is_directory(inv.ws.outputDir, ec))
    return u"出力フォルダがありません：" + Printable(FromPath(inv.ws.outputDir));
  if (inv.Has("ini"))
    if (auto reason = UnreadableReason(inv.ws.settingsFile))
      return u"設定ファイルを開けません：" + Printable(FromPath(inv.ws.settingsFile)) + u"（" + *reason + u"）";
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
  return Refuse(u"不明なコマンドです：" + Printable(FromUtf8(args[0])) + u"（tolvik-cli --help）");
}

}  // namespace

int Main(const std::vector<std::string>& args) {
  int status = MainStatus(args);
  if (const auto failure = StandardOutputFailure()) {
    WriteMessage(Stream::Err, u"標準出力に書き込めません（" + *failure + u"）");
    status = 2;
  }
  return status;
}

}  // namespace tolvik::cli

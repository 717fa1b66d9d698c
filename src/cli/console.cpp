/*
 * Sends text to the two standard streams as UTF-8 and remembers the first failed write to standard
 * output. Messages and paths have their control characters made visible, then pass through Write,
 * which flushes at once. StandardOutputFailure belongs after the last write, as it reports only
 * failures up to its own call.
 */
#include "cli/console.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "core/files/error.h"
#include "core/text/printable.h"
#include "core/text/utf.h"

namespace tolvik::cli {

namespace {

// The first failure to write standard output, if one failed.
std::optional<SystemError> stdoutFailure;

void NoteStdoutFailure() {
  if (stdoutFailure) return;
#ifdef _WIN32
  // The C runtime keeps the system's own code beside its errno: the one that says why.
  if (_doserrno != 0) {
    stdoutFailure = SystemError::FromWindows(static_cast<unsigned long>(_doserrno));
    return;
  }
#endif
  stdoutFailure = SystemError::FromErrno(errno != 0 ? errno : EIO);
}

void WriteLine(Stream stream, std::u16string_view text) {
  Write(stream, ToUtf8(text) + "\n");
}

}  // namespace

void Write(Stream stream, std::string_view bytes) {
  std::FILE* file = stream == Stream::Out ? stdout : stderr;
  // Cleared so that a code left by an earlier call is not recorded as this write's reason.
  errno = 0;
#ifdef _WIN32
  _doserrno = 0;
#endif
  bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  if (std::fflush(file) != 0) written = false;
  if (!written && stream == Stream::Out) NoteStdoutFailure();
}

void WriteMessage(Stream stream, std::u16string_view text) {
  std::u16string shown;
  // Cuts the text at its line breaks, so that Printable sees only the pieces between them. In
  // "a\r\nb" the break is found at 2, the piece is "a", and "\r\n" is put back before "b". A "\r"
  // without "\n" stays in its piece.
  for (size_t start = 0; start <= text.size();) {
    const size_t end = text.find(u'\n', start);
    const size_t cut = end == std::u16string_view::npos ? text.size() : end;
    const bool crlf = cut > start && text[cut - 1] == u'\r';
    shown += Printable(text.substr(start, cut - start - (crlf ? 1 : 0)));
    if (end == std::u16string_view::npos) break;
    shown += crlf ? u"\r\n" : u"\n";
    start = end + 1;
  }
  WriteLine(stream, shown);
}

void WritePath(std::u16string_view path) {
  WriteLine(Stream::Out, Printable(path));
}

std::optional<std::u16string> StandardOutputFailure() {
  errno = 0;
#ifdef _WIN32
  _doserrno = 0;
#endif
  if (std::fflush(stdout) != 0 || std::ferror(stdout)) NoteStdoutFailure();
  if (!stdoutFailure) return std::nullopt;
  return ReasonText(*stdoutFailure);
}

}  // namespace tolvik::cli

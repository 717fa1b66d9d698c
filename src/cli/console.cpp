#include "cli/console.h"

#include <cerrno>
#include <cstdio>

#include "core/files/error.h"
#include "core/text/utf.h"

namespace tolvik::cli {

namespace {

// The first failure to write standard output: its errno, or 0.
int stdoutErrno = 0;

void NoteStdoutFailure() {
  if (stdoutErrno == 0) stdoutErrno = errno != 0 ? errno : EIO;
}

}  // namespace

void Write(Stream stream, std::string_view bytes) {
  std::FILE* file = stream == Stream::Out ? stdout : stderr;
  errno = 0;
  bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  if (std::fflush(file) != 0) written = false;
  if (!written && stream == Stream::Out) NoteStdoutFailure();
}

void WriteLine(Stream stream, std::u16string_view text) {
  Write(stream, ToUtf8(text) + "\n");
}

std::optional<std::u16string> StandardOutputFailure() {
  errno = 0;
  if (std::fflush(stdout) != 0 || std::ferror(stdout)) NoteStdoutFailure();
  if (stdoutErrno == 0) return std::nullopt;
  return ReasonText(stdoutErrno);
}

}  // namespace tolvik::cli

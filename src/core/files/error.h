#pragma once
// An unexpected failure: a file that cannot be read or written, a record too short, a number that
// must convert and does not. Its text names the file and the reason in Japanese; the front ends
// show it in the error box (desktop) or on stderr with exit status 2 (CLI).

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

namespace tolvik {

class Error : public std::runtime_error {
 public:
  explicit Error(std::u16string text);
  const std::u16string& text() const noexcept { return text_; }

 private:
  std::u16string text_;
};

// A failure as the system reported it: an errno value, or on Windows a GetLastError() code.
struct SystemError {
  enum class Source { Errno, Windows };
  Source source = Source::Errno;
  unsigned long code = 0;

  static SystemError FromErrno(int value) { return {Source::Errno, static_cast<unsigned long>(value)}; }
  static SystemError FromWindows(unsigned long value) { return {Source::Windows, value}; }
};

// The Error of a failed file operation, "<what>：<path>（<reason>）", its parts kept: a writer whose
// output is named only at its end reports what failed on the way under that final name.
class FileError : public Error {
 public:
  FileError(std::u16string_view what, const std::filesystem::path& file, SystemError reason);
  // The same failure told of `file`.
  FileError Of(const std::filesystem::path& file) const { return FileError(what_, file, reason_); }

 private:
  std::u16string what_;
  SystemError reason_;
};

// Throws FileError, for the I/O failures of every reader and writer.
[[noreturn]] void ThrowIoError(std::u16string_view what, const std::filesystem::path& file, SystemError error);
[[noreturn]] void ThrowIoError(std::u16string_view what, const std::filesystem::path& file, int errnoValue);

// The text a front end shows for a caught failure: an Error's own text, any other exception's what()
// read as UTF-8.
std::u16string ErrorText(const std::exception& e);

// The Japanese reason for a system error ("ファイルまたはフォルダがありません" for ENOENT and for
// ERROR_FILE_NOT_FOUND, ...); a code without a reason of its own is shown with its number.
std::u16string ReasonText(SystemError error);
std::u16string ReasonText(int errnoValue);

}  // namespace tolvik

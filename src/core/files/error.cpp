/*
 * Turns a system failure into the Japanese message a user reads. A code passes through FromErrno
 * or FromWindows, chosen by its source, to a Reason, and Text gives the wording; ReasonText joins
 * these steps. FileError puts the result behind the operation and the path, and both ThrowIoError
 * overloads end in throwing one. A new cause needs a Reason, its wording, and a case in each table
 * that can meet it.
 */
#include "core/files/error.h"

#include <cerrno>

#ifdef _WIN32
#include <windows.h>
#endif

#include "core/text/printable.h"
#include "core/text/utf.h"

namespace tolvik {

namespace {

// The reasons a user is told; errno values and Windows codes of the same cause share one text.
enum class Reason {
  NotFound,
  AccessDenied,
  ReadOnly,
  DiskFull,
  IsFolder,
  NotFolder,
  InUse,
  NameTooLong,
  InvalidName,
  Exists,
  TooManyOpen,
  TooLarge,
  QuotaExceeded,
  PipeClosed,
  Closed,
  Unsuitable,
  Io,
  Unknown,
};

// There is no default, so an enumerator without a case ends at the general sentence. The views
// point at literals and stay valid after the return.
std::u16string_view Text(Reason reason) {
  switch (reason) {
    case Reason::NotFound:
      return u"ファイルまたはフォルダがありません";
    case Reason::AccessDenied:
      return u"アクセスが拒否されました";
    case Reason::ReadOnly:
      return u"読み取り専用の場所です";
    case Reason::DiskFull:
      return u"ディスクの空き容量が足りません";
    case Reason::IsFolder:
      return u"フォルダです";
    case Reason::NotFolder:
      return u"フォルダがありません";
    case Reason::InUse:
      return u"ほかのプログラムが使用中です";
    case Reason::NameTooLong:
      return u"名前が長すぎます";
    case Reason::InvalidName:
      return u"名前に使えない文字が含まれています";
    case Reason::Exists:
      return u"同じ名前のファイルがあります";
    case Reason::TooManyOpen:
      return u"開いているファイルが多すぎます";
    case Reason::TooLarge:
      return u"ファイルが大きすぎます";
    case Reason::QuotaExceeded:
      return u"ディスクの使用量の上限を超えました";
    case Reason::PipeClosed:
      return u"読み取り側が閉じられています";
    case Reason::Closed:
      return u"閉じられています";
    case Reason::Unsuitable:
      return u"この操作には使えないファイルです";
    // Both get the general sentence, yet they stay separate reasons because ReasonText adds the
    // number for Unknown only.
    case Reason::Io:
    case Reason::Unknown:
      break;
  }
  return u"入出力エラーが発生しました";
}

Reason FromErrno(int value) {
  switch (value) {
    case ENOENT:
      return Reason::NotFound;
    case EACCES:
    case EPERM:
      return Reason::AccessDenied;
    case EROFS:
      return Reason::ReadOnly;
    case ENOSPC:
      return Reason::DiskFull;
    case EISDIR:
      return Reason::IsFolder;
    case ENOTDIR:
      return Reason::NotFolder;
    case EBUSY:
    case ETXTBSY:
      return Reason::InUse;
    case ENAMETOOLONG:
      return Reason::NameTooLong;
    case EEXIST:
      return Reason::Exists;
    case EMFILE:
    case ENFILE:
      return Reason::TooManyOpen;
    case EFBIG:
      return Reason::TooLarge;
#ifdef EDQUOT
    case EDQUOT:
      return Reason::QuotaExceeded;
#endif
    case EPIPE:
      return Reason::PipeClosed;
    case EBADF:
      return Reason::Closed;
    case EINVAL:
      return Reason::Unsuitable;
    case EIO:
      return Reason::Io;
    default:
      return Reason::Unknown;
  }
}

#ifdef _WIN32
// The quota code is missing from some toolchains' headers.
constexpr unsigned long kErrorDiskQuotaExceeded = 1295;
#endif

// Outside Windows the switch is compiled out and the parameter goes unused, so a code marked as
// Windows comes back as Unknown and is shown with its number.
Reason FromWindows([[maybe_unused]] unsigned long code) {
#ifdef _WIN32
  switch (code) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
      return Reason::NotFound;
    case ERROR_ACCESS_DENIED:
      return Reason::AccessDenied;
    case ERROR_WRITE_PROTECT:
      return Reason::ReadOnly;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return Reason::DiskFull;
    case ERROR_DIRECTORY:
      return Reason::NotFolder;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_USER_MAPPED_FILE:
      return Reason::InUse;
    case ERROR_FILENAME_EXCED_RANGE:
      return Reason::NameTooLong;
    case ERROR_INVALID_NAME:
      return Reason::InvalidName;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
      return Reason::Exists;
    case ERROR_TOO_MANY_OPEN_FILES:
      return Reason::TooManyOpen;
    case ERROR_FILE_TOO_LARGE:
      return Reason::TooLarge;
    case kErrorDiskQuotaExceeded:
      return Reason::QuotaExceeded;
    case ERROR_BROKEN_PIPE:
    case ERROR_NO_DATA:
    case ERROR_PIPE_NOT_CONNECTED:
      return Reason::PipeClosed;
    case ERROR_INVALID_HANDLE:
      return Reason::Closed;
    case ERROR_CRC:
    case ERROR_READ_FAULT:
    case ERROR_WRITE_FAULT:
    case ERROR_GEN_FAILURE:
    case ERROR_IO_DEVICE:
      return Reason::Io;
    default:
      break;
  }
#endif
  return Reason::Unknown;
}

}  // namespace

// The base is built before text_, so ToUtf8 reads the argument before it is moved from. what()
// therefore holds the same message in UTF-8.
Error::Error(std::u16string text) : std::runtime_error(ToUtf8(text)), text_(std::move(text)) {}

// EIO gives the bare general sentence, since it has a reason of its own. Windows code 1234, which
// has no case, gives the same sentence followed by （Windows エラー 1234）; an errno value without a
// case gets its number alone in the brackets.
std::u16string ReasonText(SystemError error) {
  const bool windows = error.source == SystemError::Source::Windows;
  Reason reason = windows ? FromWindows(error.code) : FromErrno(static_cast<int>(error.code));
  std::u16string text(Text(reason));
  // An unnamed cause keeps its number, so that the IT person can look it up.
  if (reason == Reason::Unknown)
    text += (windows ? u"（Windows エラー " : u"（") + FromUtf8(std::to_string(error.code)) + u"）";
  return text;
}

// Takes errno values only. A raw GetLastError() code would convert to int and be looked up in the
// wrong table: 5 is ERROR_ACCESS_DENIED on Windows but EIO as an errno, so wrap such a code with
// SystemError::FromWindows.
std::u16string ReasonText(int errnoValue) {
  return ReasonText(SystemError::FromErrno(errnoValue));
}

// The path goes into the message but is not stored, because Of supplies another one and builds the
// whole text again from what_ and reason_.
FileError::FileError(std::u16string_view what, const std::filesystem::path& file, SystemError reason)
    : Error(std::u16string(what) + u"：" + Printable(FromPath(file)) + u"（" + ReasonText(reason) + u"）"),
      what_(what),
      reason_(reason) {}

void ThrowIoError(std::u16string_view what, const std::filesystem::path& file, SystemError error) {
  throw FileError(what, file, error);
}

void ThrowIoError(std::u16string_view what, const std::filesystem::path& file, int errnoValue) {
  ThrowIoError(what, file, SystemError::FromErrno(errnoValue));
}

}  // namespace tolvik

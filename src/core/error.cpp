/*
 * Turns a failed file operation into an exception whose Japanese message names the action, the
 * file and the reason.
 */
#include "core/error.h"

#include <cerrno>

#include "core/utf.h"

namespace tolvik {

// The base is initialised before text_, so the UTF-8 message is made before text is moved away.
Error::Error(std::u16string text) : std::runtime_error(ToUtf8(text)), text_(std::move(text)) {}

std::u16string ReasonText(int errnoValue) {
  switch (errnoValue) {
    case ENOENT:
      return u"ファイルまたはフォルダがありません";
    case EACCES:
    case EPERM:
      return u"アクセスが拒否されました";
    case EROFS:
      return u"読み取り専用の場所です";
    case ENOSPC:
      return u"ディスクの空き容量が足りません";
    case EISDIR:
      return u"フォルダです";
    case ENOTDIR:
      return u"フォルダがありません";
    case EBUSY:
    case ETXTBSY:
      return u"ほかのプログラムが使用中です";
    case ENAMETOOLONG:
      return u"名前が長すぎます";
    case EMFILE:
    case ENFILE:
      return u"開いているファイルが多すぎます";
    case EIO:
      return u"入出力エラーが発生しました";
    default:
      // An unlisted code keeps its number in the message, which EIO's omits.
      return u"入出力エラーが発生しました（" + FromUtf8(std::to_string(errnoValue)) + u"）";
  }
}

void ThrowIoError(std::u16string_view what, const std::filesystem::path& file, int errnoValue) {
  throw Error(std::u16string(what) + u"：" + FromPath(file) + u"（" + ReasonText(errnoValue) + u"）");
}

}  // namespace tolvik

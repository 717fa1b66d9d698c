#pragma once
// Output names built from file content or typed text (a claim month, a year-month, a clinic code and
// name) must be plain file names, so that no value can put a file outside its folder.

#include <string>
#include <string_view>

namespace tolvik {

// True when `name` is not empty, not "." or "..", and holds none of \ / : * ? " < > | nor a code
// below U+0020 nor U+007F.
bool IsPlainFileName(std::u16string_view name);

// Throws Error "出力ファイル名に使えない文字があります：" + name unless IsPlainFileName(name).
void CheckOutputName(std::u16string_view name);

// The characters a file name cannot hold (the set above, U+007F aside) become "_".
std::u16string SanitizeFolderName(std::u16string_view name);

}  // namespace tolvik

#pragma once
// The program's two streams. Every line tolvik-cli prints goes through here, so that a failed write
// to standard output (a full disk, a reader gone away, a closed stream) is noticed: a script goes on
// with the paths printed, and a lost line is an error, not a success.

#include <optional>
#include <string>
#include <string_view>

namespace tolvik::cli {

enum class Stream { Out, Err };

// Writes the bytes as they are and flushes them.
void Write(Stream stream, std::string_view bytes);
// A message as one line in UTF-8. Its own line breaks stay; any other control character (one a file
// name or field brought in) is shown as <U+XXXX>, never sent to the terminal as it is.
void WriteMessage(Stream stream, std::u16string_view text);
// A path as one line: every control character shown as <U+XXXX>, so that the line is one path.
void WritePath(std::u16string_view path);

// Flushes standard output; the reason of its first failed write, if one failed.
std::optional<std::u16string> StandardOutputFailure();

}  // namespace tolvik::cli

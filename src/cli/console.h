#pragma once
// The program's two streams. Every line tolvik-cli prints goes through here, so that a failed write
// to standard output (a full disk, a reader gone away) is noticed: a script goes on with the paths
// printed, and a lost line is an error, not a success.

#include <optional>
#include <string>
#include <string_view>

namespace tolvik::cli {

enum class Stream { Out, Err };

// Writes the bytes as they are and flushes them.
void Write(Stream stream, std::string_view bytes);
// Writes the text as UTF-8 and a line end.
void WriteLine(Stream stream, std::u16string_view text);

// Flushes standard output; the reason of its first failed write, if one failed.
std::optional<std::u16string> StandardOutputFailure();

}  // namespace tolvik::cli

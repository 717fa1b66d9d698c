#pragma once
// Every way the program reads a text file, in one place. Each reader's name says its byte-order-mark
// rule:
//   ...ByBom   a leading mark selects UTF-8 (EF BB BF) or UTF-16 (FF FE, FE FF) and is dropped;
//              without one the file is CP932.
//   ...NoBom   the file is CP932 as it stands; a mark is ordinary bytes of the first line.
//   ...As      the encoding the caller states; only that encoding's own mark is dropped.
// The FF1 files know one mark only, UTF-8's (TakeUtf8Mark).
// Line breaks are CR LF, LF or a lone CR, except for the claim-file reader (Cp932LineReader), whose
// rule is written at the class.
//
// CP932 lines keep their raw bytes, so a tool can write an unchanged line back exactly as it was read
// (commas, tabs, quotes, blanks, CR and LF never occur inside a CP932 double-byte character).

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/files/source_lines.h"

namespace tolvik {

enum class TextEncoding { Cp932, Utf8, Utf16LE, Utf16BE };

inline constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

// The encoding a byte-order mark announces (Cp932 when there is none) and the mark's length.
TextEncoding EncodingFromBom(std::string_view bytes, size_t* bomLength);

// The FF1 rule: a leading UTF-8 mark announces UTF-8 and is taken off `bytes`; without it the bytes
// are in `otherwise`.
TextEncoding TakeUtf8Mark(std::string_view& bytes, TextEncoding otherwise);

// The text of `bytes` in `encoding`; bytes that are not valid in it become U+FFFD.
std::u16string DecodeText(std::string_view bytes, TextEncoding encoding);

// The file opened for binary reading (the caller closes it); throws Error for a folder or when it
// cannot be opened. Every reader opens its file here.
std::FILE* OpenForReading(const std::filesystem::path& file);

// All bytes of a file; throws Error when it cannot be opened or read.
std::string ReadFileBytes(const std::filesystem::path& file);

// Splits at CR LF, LF and a lone CR; a final line break adds no empty line.
std::vector<std::string_view> SplitLinesAnyBreak(std::string_view bytes);
std::vector<std::u16string> SplitLinesAnyBreak(std::u16string_view text);

// --- Whole-file readers ---

struct LoadedText {
  TextEncoding encoding = TextEncoding::Cp932;  // the encoding the text was decoded from
  std::vector<std::u16string> lines;
};

LoadedText LoadTextByBom(const std::filesystem::path& file);
LoadedText LoadTextAs(const std::filesystem::path& file, TextEncoding encoding);

// ByBom, each line kept in its own bytes when the file is CP932 and decoded otherwise.
SourceLines LoadSourceLinesByBom(const std::filesystem::path& file);
// NoBom, each line in its own bytes.
SourceLines LoadCp932LinesNoBom(const std::filesystem::path& file);
// ByBom, each line as CP932 bytes: a CP932 file keeps its bytes as they are; a file in another
// encoding is converted ("?" for what CP932 cannot hold), as the tools would write it anyway.
std::vector<std::string> LoadLinesAsCp932ByBom(const std::filesystem::path& file);

// ByBom, the first `count` lines only, reading no further than they need (linear in what it reads).
std::vector<std::u16string> ReadLeadingLinesByBom(const std::filesystem::path& file, size_t count);

// --- Streaming readers ---

// A file opened by OpenForReading for one reading, closed on every exit.
class InputFile {
 public:
  explicit InputFile(const std::filesystem::path& file) : path_(file), file_(OpenForReading(file)) {}
  ~InputFile() { std::fclose(file_); }
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;

  const std::filesystem::path& path() const { return path_; }
  // Up to `size` bytes into `data`, fewer only at the end of the file; throws Error naming the file
  // when reading fails.
  size_t Read(char* data, size_t size);

 private:
  std::filesystem::path path_;
  std::FILE* file_;
};

// NoBom, a claim or definition file line by line. A line ends at LF or CR LF, any other CR is
// dropped, the byte 1A ends the file.
class Cp932LineReader {
 public:
  explicit Cp932LineReader(const std::filesystem::path& file) : in_(file) {}  // throws Error when it cannot be opened

  // The raw bytes of the next line, without its line break; false at the end of the file.
  bool Next(std::string& raw);
  // The same, and its text decoded from CP932.
  bool Next(std::string& raw, std::u16string& text);

 private:
  bool Fill();

  InputFile in_;
  std::string buffer_;
  size_t pos_ = 0;
  bool eof_ = false;  // no more bytes to fetch (end of file or a 1A byte seen)
};

// ByBom, or in the encoding the caller states, a text file line by line, with the whole-file readers'
// rule: a line ends at CR LF, LF or a lone CR (in UTF-16 at those code units) and a final break adds
// no empty line. It holds one chunk and the line being read, whatever the size of the file, so the
// tools that pass a file through line by line stream it; the whole-file readers above are built on it.
class TextLineReader {
 public:
  // ByBom. Throws Error when the file cannot be opened or read.
  explicit TextLineReader(const std::filesystem::path& file);
  // As `encoding`: only that encoding's own mark is dropped; Cp932 is the NoBom rule.
  TextLineReader(const std::filesystem::path& file, TextEncoding encoding);

  TextEncoding encoding() const { return encoding_; }
  bool cp932() const { return encoding_ == TextEncoding::Cp932; }

  // The next line's bytes as they stand in the file, without its break; the view lives until the next
  // call. False at the end.
  bool NextBytes(std::string_view& bytes);
  // The next line decoded.
  bool NextText(std::u16string& text);
  // The next line as CP932 bytes: a CP932 file's own bytes; a line in another encoding converted ("?"
  // for what CP932 cannot hold), as the tools would write it anyway.
  bool NextAsCp932(std::string_view& line);
  // Calls visit(std::string_view) with a CP932 line's own bytes, or visit(std::u16string_view) with
  // the decoded text of a line in another encoding. False at the end.
  template <class Visit>
  bool Next(Visit&& visit) {
    std::string_view bytes;
    if (!NextBytes(bytes)) return false;
    if (cp932()) {
      visit(bytes);
    } else {
      Decode(bytes);
      visit(std::u16string_view(text_));
    }
    return true;
  }

 private:
  void Decode(std::string_view bytes);
  char UnitAt(size_t i) const;          // the code unit at byte i when it is ASCII, else 7F
  size_t FindBreak(size_t from) const;  // the first CR or LF unit at or after `from`, or the buffer's end

  InputFile in_;
  TextEncoding encoding_ = TextEncoding::Cp932;
  size_t unit_ = 1;  // bytes per code unit: 2 in UTF-16
  std::string buffer_;
  size_t pos_ = 0;
  size_t scanned_ = 0;  // bytes from pos_ known to hold no line break
  bool eof_ = false;
  std::u16string text_;
  std::string cp932_;
};

}  // namespace tolvik

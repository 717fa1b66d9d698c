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

#include "core/source_lines.h"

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

// NoBom, an FF file line by line; lines end at CR LF, LF or a lone CR.
class Cp932AnyBreakLineReader {
 public:
  // Throws Error when the file cannot be opened.
  explicit Cp932AnyBreakLineReader(const std::filesystem::path& file) : in_(file) {}

  // The next line without its break; the view lives until the next call. False at the end.
  bool Next(std::string_view& line);

 private:
  void Fill();

  InputFile in_;
  std::string buffer_;
  size_t pos_ = 0;
  size_t scanned_ = 0;  // bytes from pos_ known to hold no line break
  bool eof_ = false;
};

}  // namespace tolvik

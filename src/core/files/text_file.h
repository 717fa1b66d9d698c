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

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/text/encoding.h"

namespace tolvik {

inline constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

// The encoding a byte-order mark announces (Cp932 when there is none) and the mark's length.
TextEncoding EncodingFromBom(std::string_view bytes, size_t* bomLength);

// The FF1 rule: a leading UTF-8 mark announces UTF-8 and is taken off `bytes`; without it the bytes
// are in `otherwise`.
TextEncoding TakeUtf8Mark(std::string_view& bytes, TextEncoding otherwise);

// The file opened for binary reading (the caller closes it); throws Error for a folder or when it
// cannot be opened. Every reader opens its file here.
std::FILE* OpenForReading(const std::filesystem::path& file);

// All bytes of a file; throws Error when it cannot be opened or read.
std::string ReadFileBytes(const std::filesystem::path& file);

// Splits at CR LF, LF and a lone CR; a final line break adds no empty line.
std::vector<std::string_view> SplitLinesAnyBreak(std::string_view bytes);
// The first CR or LF of data[from, size), or `size`: eight bytes at a time.
size_t FindLineBreak(const char* data, size_t from, size_t size);

// The same rule, on bytes or text, calling visit(line) for each line in turn.
template <class Ch, class Visit>
void ForEachLineAnyBreak(std::basic_string_view<Ch> text, Visit&& visit) {
  size_t start = 0;
  const size_t n = text.size();
  for (size_t i = 0; i < n; ++i) {
    if constexpr (sizeof(Ch) == 1) {
      i = FindLineBreak(text.data(), i, n);
      if (i == n) break;
    }
    if (text[i] == Ch('\n') || text[i] == Ch('\r')) {
      visit(text.substr(start, i - start));
      if (text[i] == Ch('\r') && i + 1 < n && text[i + 1] == Ch('\n')) ++i;
      start = i + 1;
    }
  }
  if (start < n) visit(text.substr(start));
}
std::vector<std::u16string> SplitLinesAnyBreak(std::u16string_view text);

// --- Limits ---

// The longest line a streaming reader hands on, in bytes without its line break. The longest line
// of a real input is some kilobytes (an FF record of 141 fields, an import CSV row of 100 columns);
// a file with a longer line is no file of the kind the tool reads (a CR-only claim file is one line
// to its reader, a binary file may have no line break at all), and without a limit such a line would
// take memory in proportion to its length before anything could say so. A longer line is refused
// with "行が長すぎます（N行目）：<path>".
inline constexpr size_t kMaxLineBytes = size_t{1} << 20;

// The streaming readers read the file this many bytes at a time (1 MiB). Tests and fuzz targets set
// it small, so that short inputs cross the edges between reads; it changes how a reader reads, never
// what it gives. Process-wide, like a buffer size: no reader depends on it for its result.
size_t ReadChunkBytes();
void SetReadChunkBytes(size_t bytes);  // 0 counts as 1

// What a streaming reader has done so far: the bytes it took from the file, looked at for a line
// break, and moved within its buffer. Each is at most a small multiple of the file's size, whatever
// its lines; tests bound them.
struct ReadWork {
  uint64_t read = 0;
  uint64_t scanned = 0;
  uint64_t moved = 0;
};

// --- Whole-file readers ---

struct LoadedText {
  TextEncoding encoding = TextEncoding::Cp932;  // the encoding the text was decoded from
  std::vector<std::u16string> lines;
};

LoadedText LoadTextByBom(const std::filesystem::path& file);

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

// The bytes of a file that a streaming reader has taken and not yet handed on: [begin, end) of
// `data`, which nothing fills with zeros first. A refill keeps them, moving them to the front of the
// buffer when the room behind them is short and growing the buffer only for a line longer than it.
// The byte at `end` is always 0, so that a scan that reads one byte too far finds no line break.
class ReadBuffer {
 public:
  explicit ReadBuffer(const std::filesystem::path& file) : in_(file) {}

  const std::filesystem::path& path() const { return in_.path(); }
  char* data() { return data_.get(); }
  const char* data() const { return data_.get(); }
  size_t begin = 0;
  size_t end = 0;
  bool eof = false;  // nothing more to read
  ReadWork work;

  // Reads the next chunk behind `end`; false when the file had nothing more.
  bool Refill();
  // Ends the readable bytes at `at` (an end-of-file byte).
  void EndAt(size_t at);

 private:
  InputFile in_;
  std::unique_ptr<char[]> data_;
  size_t capacity_ = 0;  // bytes of data_ before the sentinel byte
  bool first_ = true;
};

// NoBom, a claim or definition file line by line. A line ends at LF or CR LF, any other CR is
// dropped, the byte 1A ends the file.
class Cp932LineReader {
 public:
  explicit Cp932LineReader(const std::filesystem::path& file)
      : buffer_(file) {}  // throws Error when it cannot be opened

  // The raw bytes of the next line, without its line break; the view lives until the next call.
  // False at the end of the file. Throws Error for a line longer than kMaxLineBytes.
  bool Next(std::string_view& raw);
  // The same, and its text decoded from CP932.
  bool Next(std::string_view& raw, std::u16string& text);

  const ReadWork& work() const { return buffer_.work; }

 private:
  bool Fill();

  ReadBuffer buffer_;
  size_t scanned_ = 0;  // bytes from buffer_.begin known to hold no LF
  size_t lines_ = 0;    // lines handed on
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
  // The number of the line handed on last, from 1.
  size_t lineNumber() const { return lines_; }
  const ReadWork& work() const { return buffer_.work; }

  // The next line's bytes as they stand in the file, without its break; the view lives until the next
  // call. False at the end. Throws Error for a line longer than kMaxLineBytes.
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
  void Start(TextEncoding stated, bool byBom);
  bool Handed(std::string_view line);  // counts the line handed on and refuses it when too long
  void Decode(std::string_view bytes);
  char UnitAt(size_t i) const;          // the code unit at byte i when it is ASCII, else 7F
  size_t FindBreak(size_t from) const;  // the first CR or LF unit at or after `from`, or the buffer's end

  ReadBuffer buffer_;
  TextEncoding encoding_ = TextEncoding::Cp932;
  size_t unit_ = 1;     // bytes per code unit: 2 in UTF-16
  size_t scanned_ = 0;  // bytes from buffer_.begin known to hold no line break
  size_t lines_ = 0;
  std::u16string text_;
  std::string cp932_;
};

// Refuses line `lineNumber` of `file` as longer than kMaxLineBytes.
[[noreturn]] void ThrowLineTooLong(const std::filesystem::path& file, size_t lineNumber);

}  // namespace tolvik

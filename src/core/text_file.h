#pragma once
// The two ways the program reads text files.
//
// LineReader: CP932 claim and definition files, line by line, streaming. A line ends at LF or CR LF,
// a lone CR is dropped, the byte 1A ends the file, no byte-order mark is recognised. Each line comes
// with its raw bytes so that a tool can write an unchanged line back exactly as it was read.
//
// LoadWholeFile: the whole file at once; a byte-order mark selects UTF-8 or UTF-16, otherwise CP932
// (or the encoding the caller states). Lines end at CR LF, LF or a lone CR.

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace tolvik {

class LineReader {
 public:
  explicit LineReader(const std::filesystem::path& file);  // throws Error when it cannot be opened
  ~LineReader();
  LineReader(const LineReader&) = delete;
  LineReader& operator=(const LineReader&) = delete;

  // The raw bytes of the next line, without its line break; false at the end of the file.
  bool Next(std::string& raw);
  // The same, and its text decoded from CP932.
  bool Next(std::string& raw, std::u16string& text);

 private:
  bool Fill();

  std::filesystem::path path_;
  std::FILE* file_ = nullptr;
  std::string buffer_;
  size_t pos_ = 0;
  bool eof_ = false;  // no more bytes to fetch (end of file or a 1A byte seen)
};

enum class TextEncoding { Detect, Cp932, Utf8, Utf16LE, Utf16BE };

struct LoadedText {
  TextEncoding encoding = TextEncoding::Cp932;  // the encoding the text was decoded from
  std::vector<std::u16string> lines;
};

// `stated` = Detect: the byte-order-mark rules above. A stated encoding is used as it stands, its own
// byte-order mark (if any) dropped.
LoadedText LoadWholeFile(const std::filesystem::path& file, TextEncoding stated = TextEncoding::Detect);

// The file opened for binary reading (the caller closes it); throws Error for a folder or when it
// cannot be opened.
std::FILE* OpenForReading(const std::filesystem::path& file);

// All bytes of a file; throws Error when it cannot be opened or read.
std::string ReadFileBytes(const std::filesystem::path& file);

// Splits at CR LF, LF and a lone CR; a final line break adds no empty line.
std::vector<std::string_view> SplitLinesAnyBreak(std::string_view bytes);
std::vector<std::u16string> SplitLinesAnyBreak(std::u16string_view text);

// The encoding a byte-order mark announces (Cp932 when there is none) and the mark's length.
TextEncoding EncodingFromBom(std::string_view bytes, size_t* bomLength);

}  // namespace tolvik

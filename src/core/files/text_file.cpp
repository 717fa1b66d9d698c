#include "core/files/text_file.h"

#include <bit>
#include <cerrno>
#include <cstdint>
#include <cstring>

#include "core/text/byte_scan.h"
#include "core/text/cp932.h"
#include "core/files/error.h"
#include "core/files/platform_file.h"
#include "core/text/utf.h"

namespace tolvik {

namespace {
constexpr size_t kChunk = 1 << 20;
constexpr char kEof = 0x1A;

// A streaming reader's next read: drops the bytes before `pos`, appends what the file gives and tells
// whether that was its end. It asks for a chunk, but no more than a small file holds (and one byte to
// see its end), so that reading a small file costs no zero-filled megabyte.
bool Refill(InputFile& in, std::string& buffer, size_t& pos) {
  buffer.erase(0, pos);
  pos = 0;
  size_t want = kChunk;
  std::error_code ec;
  auto size = buffer.capacity() < kChunk ? std::filesystem::file_size(in.path(), ec) : kChunk;
  if (!ec && size < kChunk) want = static_cast<size_t>(size) + 1;
  size_t old = buffer.size();
  buffer.resize(old + want);
  size_t got = in.Read(buffer.data() + old, want);
  buffer.resize(old + got);
  return got < want;  // fewer bytes come only at the end of the file
}

bool IsBreak(char c) {
  return c == '\n' || c == '\r';
}

// The first CR or LF at or after `from`, or `size`.
size_t FindBreak(const char* data, size_t from, size_t size) {
  size_t i = from;
  if constexpr (std::endian::native == std::endian::little) {
    for (; i + 8 <= size; i += 8) {
      uint64_t word;
      std::memcpy(&word, data + i, 8);
      uint64_t hits = byte_scan::BytesEqual(word, '\n') | byte_scan::BytesEqual(word, '\r');
      if (hits) return i + static_cast<size_t>(std::countr_zero(hits) >> 3);
    }
  }
  while (i < size && !IsBreak(data[i])) ++i;
  return i;
}

template <class Ch>
std::vector<std::basic_string_view<Ch>> SplitViews(std::basic_string_view<Ch> text) {
  std::vector<std::basic_string_view<Ch>> lines;
  size_t start = 0;
  const size_t n = text.size();
  for (size_t i = 0; i < n; ++i) {
    if (text[i] == Ch('\n') || text[i] == Ch('\r')) {
      lines.push_back(text.substr(start, i - start));
      if (text[i] == Ch('\r') && i + 1 < n && text[i + 1] == Ch('\n')) ++i;
      start = i + 1;
    }
  }
  if (start < n) lines.push_back(text.substr(start));
  return lines;
}
}  // namespace

std::FILE* OpenForReading(const std::filesystem::path& file) {
  std::error_code ec;
  if (std::filesystem::is_directory(file, ec)) ThrowIoError(u"ファイルを開けません", file, EISDIR);
  SystemError error;
  std::FILE* f = platform::OpenForBinaryReading(file, error);
  if (!f) ThrowIoError(u"ファイルを開けません", file, error);
  return f;
}

size_t InputFile::Read(char* data, size_t size) {
  size_t got = std::fread(data, 1, size, file_);
  if (got < size && std::ferror(file_)) ThrowIoError(u"ファイルを読み込めません", path_, errno);
  return got;
}

bool Cp932LineReader::Fill() {
  if (eof_) return false;
  const size_t old = buffer_.size() - pos_;
  eof_ = Refill(in_, buffer_, pos_);
  size_t eofByte = buffer_.find(kEof, old);
  if (eofByte != std::string::npos) {
    buffer_.resize(eofByte);
    eof_ = true;
  }
  return buffer_.size() > old || eofByte != std::string::npos;
}

bool Cp932LineReader::Next(std::string& raw) {
  size_t lf;
  while ((lf = buffer_.find('\n', pos_)) == std::string::npos) {
    if (!Fill()) break;
  }
  std::string_view line;
  if (lf != std::string::npos) {
    line = std::string_view(buffer_).substr(pos_, lf - pos_);
    pos_ = lf + 1;
  } else {
    if (pos_ >= buffer_.size()) return false;
    line = std::string_view(buffer_).substr(pos_);
    pos_ = buffer_.size();
  }
  // A CR before the LF belongs to the line break; any other CR is dropped.
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  raw.assign(line);
  if (raw.find('\r') != std::string::npos) std::erase(raw, '\r');
  return true;
}

bool Cp932LineReader::Next(std::string& raw, std::u16string& text) {
  if (!Next(raw)) return false;
  DecodeCp932(raw, text);
  return true;
}

std::string ReadFileBytes(const std::filesystem::path& file) {
  InputFile in(file);
  std::string bytes;
  std::error_code ec;
  auto size = std::filesystem::file_size(file, ec);
  if (!ec) bytes.reserve(static_cast<size_t>(size));
  char chunk[65536];
  size_t got;
  while ((got = in.Read(chunk, sizeof chunk)) > 0) bytes.append(chunk, got);
  return bytes;
}

TextEncoding EncodingFromBom(std::string_view bytes, size_t* bomLength) {
  *bomLength = 0;
  if (bytes.starts_with(kUtf8Bom)) {
    *bomLength = kUtf8Bom.size();
    return TextEncoding::Utf8;
  }
  if (bytes.substr(0, 2) == "\xFF\xFE") {
    *bomLength = 2;
    return TextEncoding::Utf16LE;
  }
  if (bytes.substr(0, 2) == "\xFE\xFF") {
    *bomLength = 2;
    return TextEncoding::Utf16BE;
  }
  return TextEncoding::Cp932;
}

TextEncoding TakeUtf8Mark(std::string_view& bytes, TextEncoding otherwise) {
  if (!bytes.starts_with(kUtf8Bom)) return otherwise;
  bytes.remove_prefix(kUtf8Bom.size());
  return TextEncoding::Utf8;
}

std::u16string DecodeText(std::string_view bytes, TextEncoding encoding) {
  switch (encoding) {
    case TextEncoding::Utf8:
      return FromUtf8(bytes);
    case TextEncoding::Utf16LE:
      return DecodeUtf16(bytes, false);
    case TextEncoding::Utf16BE:
      return DecodeUtf16(bytes, true);
    case TextEncoding::Cp932:
      break;
  }
  return DecodeCp932(bytes);
}

LoadedText LoadTextByBom(const std::filesystem::path& file) {
  TextLineReader reader(file);
  LoadedText loaded;
  std::u16string line;
  while (reader.NextText(line)) loaded.lines.push_back(line);
  loaded.encoding = reader.encoding();
  return loaded;
}

LoadedText LoadTextAs(const std::filesystem::path& file, TextEncoding encoding) {
  TextLineReader reader(file, encoding);
  LoadedText loaded;
  loaded.encoding = encoding;
  std::u16string line;
  while (reader.NextText(line)) loaded.lines.push_back(line);
  return loaded;
}

SourceLines LoadCp932LinesNoBom(const std::filesystem::path& file) {
  TextLineReader reader(file, TextEncoding::Cp932);
  SourceLines lines;
  std::string_view line;
  while (reader.NextBytes(line)) lines.raw.emplace_back(line);
  return lines;
}

SourceLines LoadSourceLinesByBom(const std::filesystem::path& file) {
  TextLineReader reader(file);
  SourceLines lines;
  lines.cp932 = reader.cp932();
  while (reader.Next([&](auto line) {
    if constexpr (sizeof(line[0]) == 1)
      lines.raw.emplace_back(line);
    else
      lines.text.emplace_back(line);
  })) {
  }
  return lines;
}

std::vector<std::string> LoadLinesAsCp932ByBom(const std::filesystem::path& file) {
  TextLineReader reader(file);
  std::vector<std::string> lines;
  std::string_view line;
  while (reader.NextAsCp932(line)) lines.emplace_back(line);
  return lines;
}

std::vector<std::u16string> ReadLeadingLinesByBom(const std::filesystem::path& file, size_t count) {
  TextLineReader reader(file);
  std::vector<std::u16string> lines;
  std::u16string line;
  while (lines.size() < count && reader.NextText(line)) lines.push_back(line);
  return lines;
}

std::vector<std::string_view> SplitLinesAnyBreak(std::string_view bytes) {
  return SplitViews<char>(bytes);
}

std::vector<std::u16string> SplitLinesAnyBreak(std::u16string_view text) {
  std::vector<std::u16string> out;
  for (auto v : SplitViews<char16_t>(text)) out.emplace_back(v);
  return out;
}

TextLineReader::TextLineReader(const std::filesystem::path& file) : in_(file) {
  eof_ = Refill(in_, buffer_, pos_);
  size_t bom = 0;
  encoding_ = EncodingFromBom(buffer_, &bom);
  pos_ = bom;
  unit_ = encoding_ == TextEncoding::Utf16LE || encoding_ == TextEncoding::Utf16BE ? 2 : 1;
}

TextLineReader::TextLineReader(const std::filesystem::path& file, TextEncoding encoding)
    : in_(file), encoding_(encoding) {
  eof_ = Refill(in_, buffer_, pos_);
  size_t bom = 0;
  if (EncodingFromBom(buffer_, &bom) == encoding) pos_ = bom;
  unit_ = encoding_ == TextEncoding::Utf16LE || encoding_ == TextEncoding::Utf16BE ? 2 : 1;
}

char TextLineReader::UnitAt(size_t i) const {
  if (unit_ == 1) return buffer_[i];
  const bool bigEndian = encoding_ == TextEncoding::Utf16BE;
  return buffer_[i + (bigEndian ? 0 : 1)] == '\0' ? buffer_[i + (bigEndian ? 1 : 0)] : '\x7F';
}

size_t TextLineReader::FindBreak(size_t from) const {
  const size_t size = buffer_.size();
  if (unit_ == 1) return tolvik::FindBreak(buffer_.data(), from, size);
  for (size_t i = from; i + 2 <= size; i += 2)
    if (IsBreak(UnitAt(i))) return i;
  return size;
}

bool TextLineReader::NextBytes(std::string_view& bytes) {
  while (true) {
    const size_t size = buffer_.size();
    const size_t i = FindBreak(pos_ + scanned_);
    if (i < size) {
      const size_t next = i + unit_;
      const bool cr = UnitAt(i) == '\r';
      // A CR in the last unit read may be the first half of CR LF: it is decided after the next read.
      if (!(cr && next + unit_ > size && !eof_)) {
        bytes = std::string_view(buffer_).substr(pos_, i - pos_);
        pos_ = cr && next + unit_ <= size && UnitAt(next) == '\n' ? next + unit_ : next;
        scanned_ = 0;
        return true;
      }
      scanned_ = i - pos_;
    } else if (eof_) {
      if (pos_ >= size) return false;
      bytes = std::string_view(buffer_).substr(pos_);
      pos_ = size;
      scanned_ = 0;
      return true;
    } else {
      scanned_ = (size - pos_) / unit_ * unit_;  // an odd byte of UTF-16 waits for its partner
    }
    eof_ = Refill(in_, buffer_, pos_);
  }
}

void TextLineReader::Decode(std::string_view bytes) {
  if (encoding_ == TextEncoding::Cp932)
    DecodeCp932(bytes, text_);
  else
    text_ = DecodeText(bytes, encoding_);
}

bool TextLineReader::NextText(std::u16string& text) {
  std::string_view bytes;
  if (!NextBytes(bytes)) return false;
  Decode(bytes);
  text = text_;
  return true;
}

bool TextLineReader::NextAsCp932(std::string_view& line) {
  if (!NextBytes(line)) return false;
  if (cp932()) return true;
  Decode(line);
  cp932_.clear();
  AppendCp932(text_, cp932_);
  line = cp932_;
  return true;
}

}  // namespace tolvik

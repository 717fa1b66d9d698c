/*
 * Opens files and reads them whole or line by line, in CP932, UTF-8 or UTF-16. ReadBuffer takes
 * chunks from an InputFile and keeps the bytes not yet handed on; the two line readers search it
 * for a break, refill it when there is none, and note in scanned_ how far they have looked. A
 * refill may move or replace the buffer, so scanned_ counts from begin, and a view handed on lasts
 * only until the next call. LoadTextByBom and ReadLeadingLinesByBom are loops over TextLineReader.
 */
#include "core/files/text_file.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cerrno>
#include <cstdint>
#include <cstring>

#include "core/files/error.h"
#include "core/files/platform_file.h"
#include "core/text/byte_scan.h"
#include "core/text/cp932.h"
#include "core/text/text.h"
#include "core/text/utf.h"

namespace tolvik {

namespace {
constexpr size_t kDefaultChunk = size_t{1} << 20;
constexpr char kEof = 0x1A;

std::atomic<size_t> chunkBytes{kDefaultChunk};

bool IsBreak(char c) {
  return c == '\n' || c == '\r';
}

}  // namespace

size_t FindLineBreak(const char* data, size_t from, size_t size) {
  size_t i = from;
  // Only on a little-endian machine does the lowest set bit belong to the first byte in memory.
  // Others use the byte loop below, which also takes the last seven bytes or fewer.
  if constexpr (std::endian::native == std::endian::little) {
    for (; i + 8 <= size; i += 8) {
      uint64_t word;
      std::memcpy(&word, data + i, 8);
      uint64_t hits = byte_scan::BytesEqual(word, '\n') | byte_scan::BytesEqual(word, '\r');
      // Turns a bit position into a byte position: a lowest set bit at 23 gives 23 >> 3 = 2, so
      // the break is at i + 2.
      if (hits) return i + static_cast<size_t>(std::countr_zero(hits) >> 3);
    }
  }
  while (i < size && !IsBreak(data[i])) ++i;
  return i;
}

size_t ReadChunkBytes() {
  return chunkBytes.load(std::memory_order_relaxed);
}

void SetReadChunkBytes(size_t bytes) {
  chunkBytes.store(bytes == 0 ? 1 : bytes, std::memory_order_relaxed);
}

void ThrowLineTooLong(const std::filesystem::path& file, size_t lineNumber) {
  throw Error(u"行が長すぎます（" + IntText(static_cast<int64_t>(lineNumber)) + u"行目）：" + FromPath(file));
}

std::FILE* OpenForReading(const std::filesystem::path& file) {
  std::error_code ec;
  // Linux lets a folder be opened for reading and fails only at the first read; this check reports
  // it at once.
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

bool ReadBuffer::Refill() {
  if (eof) return false;
  const size_t chunk = ReadChunkBytes();
  // A first read asks for no more than a small file holds (and one byte to see its end), so that
  // reading a small file costs no megabyte.
  size_t want = chunk;
  if (first_) {
    std::error_code ec;
    auto size = std::filesystem::file_size(in_.path(), ec);
    // A 10-byte file is asked for 11 bytes, and the 10 that come set eof at once. The size is only
    // a hint: if it cannot be had, a whole chunk is asked for.
    if (!ec && size < chunk) want = static_cast<size_t>(size) + 1;
    first_ = false;
  }
  if (capacity_ - end < want) {
    const size_t kept = end - begin;
    if (capacity_ > 0 && kept <= capacity_ / 2) {
      // The partial line at the end moves to the front, and the read fills the room behind it.
      if (kept > 0 && begin > 0) std::memmove(data_.get(), data_.get() + begin, kept);
      work.moved += kept;
    } else {
      // Only a line longer than half the buffer grows it: to twice its size, so that a long line is
      // copied a few times in all, not once a read.
      const size_t capacity = std::max(kept + want, capacity_ * 2);
      // The first call comes here too, with no buffer yet. With 4-byte chunks and no line break
      // the capacity goes 4, 8, 16. The extra byte holds the zero at end.
      std::unique_ptr<char[]> grown(new char[capacity + 1]);
      if (kept > 0) std::memcpy(grown.get(), data_.get() + begin, kept);
      work.moved += kept;
      data_ = std::move(grown);
      capacity_ = capacity;
    }
    begin = 0;
    end = kept;
    // After a move the room is at least half the buffer but may be less than the chunk: capacity 8
    // with 3 bytes kept leaves 5.
    want = std::min(want, capacity_ - end);
  }
  const size_t got = in_.Read(data_.get() + end, want);
  work.read += got;
  end += got;
  data_[end] = '\0';
  eof = got < want;  // fewer bytes come only at the end of the file
  // False can still leave an unfinished last line between begin and end, which the readers then
  // hand on.
  return got > 0;
}

void ReadBuffer::EndAt(size_t at) {
  end = at;
  data_[end] = '\0';
  eof = true;
}

bool Cp932LineReader::Fill() {
  const size_t kept = buffer_.end - buffer_.begin;
  if (!buffer_.Refill()) return false;
  const size_t from = buffer_.begin + kept;  // the first new byte
  const void* eofByte = std::memchr(buffer_.data() + from, kEof, buffer_.end - from);
  if (eofByte) buffer_.EndAt(static_cast<size_t>(static_cast<const char*>(eofByte) - buffer_.data()));
  // True even when the end-of-file byte came first and no byte was added; the next call then
  // returns false.
  return true;
}

bool Cp932LineReader::Next(std::string_view& raw) {
  ReadBuffer& b = buffer_;
  const char* lf;
  while (true) {
    const size_t from = b.begin + scanned_;
    lf = static_cast<const char*>(b.data() ? std::memchr(b.data() + from, '\n', b.end - from) : nullptr);
    b.work.scanned += lf ? static_cast<size_t>(lf - (b.data() + from)) + 1 : b.end - from;
    if (lf) break;
    // The next round looks only at new bytes, so a long line is not searched again from its start.
    scanned_ = b.end - b.begin;
    // Bytes before an LF to come: a line too long already, unless the last one is the CR of a CR LF.
    if (scanned_ > kMaxLineBytes && !(scanned_ == kMaxLineBytes + 1 && b.data()[b.end - 1] == '\r'))
      ThrowLineTooLong(b.path(), lines_ + 1);
    if (!Fill()) break;
  }
  char* start = b.data() + b.begin;
  size_t length;
  if (lf) {
    length = static_cast<size_t>(lf - start);
    b.begin += length + 1;
  } else {
    // Without an LF the rest is the last line: "a\nb" gives "a" and "b", while "a\n" gives only
    // "a".
    if (b.begin >= b.end) return false;
    length = b.end - b.begin;
    b.begin = b.end;
  }
  scanned_ = 0;
  ++lines_;
  // A CR before the LF belongs to the line break; any other CR is dropped, in place.
  if (length > 0 && start[length - 1] == '\r') --length;
  // Tested again, because a line whose LF was found in the first search has not met the test in
  // the loop. The length still counts inner CRs.
  if (length > kMaxLineBytes) ThrowLineTooLong(b.path(), lines_);
  // begin has already passed this line, so shifting its bytes touches nothing unread: a CR b CR LF
  // gives "ab".
  if (std::memchr(start, '\r', length)) length = static_cast<size_t>(std::remove(start, start + length, '\r') - start);
  raw = std::string_view(start, length);
  return true;
}

bool Cp932LineReader::Next(std::string_view& raw, std::u16string& text) {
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

LoadedText LoadTextByBom(const std::filesystem::path& file) {
  TextLineReader reader(file);
  LoadedText loaded;
  std::u16string line;
  while (reader.NextText(line)) loaded.lines.push_back(line);
  loaded.encoding = reader.encoding();
  return loaded;
}

std::vector<std::u16string> ReadLeadingLinesByBom(const std::filesystem::path& file, size_t count) {
  TextLineReader reader(file);
  std::vector<std::u16string> lines;
  std::u16string line;
  while (lines.size() < count && reader.NextText(line)) lines.push_back(line);
  return lines;
}

// The views point into the caller's bytes, which must outlive them; the overload for UTF-16 text
// copies each line.
std::vector<std::string_view> SplitLinesAnyBreak(std::string_view bytes) {
  std::vector<std::string_view> lines;
  ForEachLineAnyBreak(bytes, [&lines](std::string_view line) { lines.push_back(line); });
  return lines;
}

std::vector<std::u16string> SplitLinesAnyBreak(std::u16string_view text) {
  std::vector<std::u16string> lines;
  ForEachLineAnyBreak(text, [&lines](std::u16string_view line) { lines.emplace_back(line); });
  return lines;
}

TextLineReader::TextLineReader(const std::filesystem::path& file) : buffer_(file) {
  Start(TextEncoding::Cp932, true);
}

TextLineReader::TextLineReader(const std::filesystem::path& file, TextEncoding encoding) : buffer_(file) {
  Start(encoding, false);
}

void TextLineReader::Start(TextEncoding stated, bool byBom) {
  // The mark is at most three bytes: the reads go on until there are three, or the file ends.
  while (buffer_.end < 3 && buffer_.Refill()) {
  }
  size_t bom = 0;
  const std::string_view head(buffer_.data() ? buffer_.data() : "", buffer_.end);
  const TextEncoding marked = EncodingFromBom(head, &bom);
  encoding_ = byBom ? marked : stated;
  // A mark of another encoding stays in the first line: with Cp932 stated, EF BB BF is not
  // dropped.
  if (marked == encoding_) buffer_.begin = bom;
  unit_ = encoding_ == TextEncoding::Utf16LE || encoding_ == TextEncoding::Utf16BE ? 2 : 1;
}

char TextLineReader::UnitAt(size_t i) const {
  const char* data = buffer_.data();
  if (unit_ == 1) return data[i];
  const bool bigEndian = encoding_ == TextEncoding::Utf16BE;
  // The other byte must be zero: U+300A is 0A 30 in UTF-16LE, and its 0A is no line break.
  return data[i + (bigEndian ? 0 : 1)] == '\0' ? data[i + (bigEndian ? 1 : 0)] : '\x7F';
}

size_t TextLineReader::FindBreak(size_t from) const {
  const size_t size = buffer_.end;
  if (unit_ == 1) return FindLineBreak(buffer_.data(), from, size);
  // from lies a whole number of units behind begin, so steps of two never split a unit. A lone
  // last byte is not looked at.
  for (size_t i = from; i + 2 <= size; i += 2)
    if (IsBreak(UnitAt(i))) return i;
  return size;
}

bool TextLineReader::Handed(std::string_view line) {
  ++lines_;
  if (line.size() > kMaxLineBytes) ThrowLineTooLong(buffer_.path(), lines_);
  return true;
}

bool TextLineReader::NextBytes(std::string_view& bytes) {
  ReadBuffer& b = buffer_;
  while (true) {
    const size_t size = b.end;
    const size_t from = b.begin + scanned_;
    const size_t i = b.data() ? FindBreak(from) : size;
    b.work.scanned += i - from;
    if (i < size) {
      const size_t next = i + unit_;
      const bool cr = UnitAt(i) == '\r';
      // A CR in the last unit read may be the first half of CR LF: it is decided after the next read.
      if (!(cr && next + unit_ > size && !b.eof)) {
        bytes = std::string_view(b.data() + b.begin, i - b.begin);
        b.begin = cr && next + unit_ <= size && UnitAt(next) == '\n' ? next + unit_ : next;
        scanned_ = 0;
        return Handed(bytes);
      }
      // Stops in front of the CR, so that it is found again once the unit after it can be read.
      scanned_ = i - b.begin;
    } else if (b.eof) {
      if (b.begin >= size) return false;
      bytes = std::string_view(b.data() + b.begin, size - b.begin);
      b.begin = size;
      scanned_ = 0;
      return Handed(bytes);
    } else {
      scanned_ = (size - b.begin) / unit_ * unit_;  // an odd byte of UTF-16 waits for its partner
    }
    // Refuses before reading on, so a file without breaks cannot grow the buffer to its own size.
    // The line is not counted yet, hence the + 1.
    if (scanned_ > kMaxLineBytes) ThrowLineTooLong(b.path(), lines_ + 1);
    // The result is not needed: with nothing more to read eof is set, and the next round ends the
    // line or the file.
    b.Refill();
  }
}

// Both ways leave the result in text_, which the next decoded line overwrites; NextText therefore
// copies it out.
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
  // Here the view points into the read buffer, below into cp932_; the next call may overwrite
  // either.
  if (cp932()) return true;
  Decode(line);
  cp932_.clear();
  AppendCp932(text_, cp932_);
  line = cp932_;
  return true;
}

}  // namespace tolvik

/*
 * Reads text files whole, as leading lines, or line by line, and turns their bytes into lines. The
 * whole-file loaders fetch all bytes, let a byte-order mark or the caller choose the encoding,
 * then decode and split; CP932 source lines stay undecoded. The two streaming readers share a
 * buffer scheme: Next serves lines from the buffer and calls Fill when no certain line end is
 * left, and Fill drops the consumed front before appending more. Files are opened through
 * OpenForReading and read through InputFile, where failures are raised.
 */
#include "core/text_file.h"

#include <bit>
#include <cerrno>
#include <cstdint>
#include <cstring>

#include "core/byte_scan.h"
#include "core/cp932.h"
#include "core/error.h"
#include "core/utf.h"

namespace tolvik {

namespace {
constexpr size_t kChunk = 1 << 20;
constexpr size_t kLeadChunk = 1 << 16;
// Honoured by Cp932LineReader alone; the other readers here pass this byte through as data.
constexpr char kEof = 0x1A;

// How much a streaming reader asks for at once: a chunk, but no more than a small file holds (and one
// byte to see its end), so that reading a small file costs no zero-filled megabyte.
size_t ReadSize(const std::filesystem::path& file, const std::string& buffer) {
  // Once the buffer has grown to a chunk, asking for a full one costs no new memory, and the file
  // size need not be queried.
  if (buffer.capacity() >= kChunk) return kChunk;
  std::error_code ec;
  auto size = std::filesystem::file_size(file, ec);
  // The size only bounds one request; the readers go on until the end is seen. A 100-byte file
  // asks for 101 bytes, so the short count already shows the end. When the size is unknown, a full
  // chunk is used.
  return !ec && size < kChunk ? static_cast<size_t>(size) + 1 : kChunk;
}

bool IsBreak(char c) {
  return c == '\n' || c == '\r';
}

// The first CR or LF at or after `from`, or `size`.
size_t FindBreak(const char* data, size_t from, size_t size) {
  size_t i = from;
  if constexpr (std::endian::native == std::endian::little) {
    // Looks at eight bytes at a time while eight remain; the loop after it handles the tail, or
    // everything on a big-endian machine.
    for (; i + 8 <= size; i += 8) {
      uint64_t word;
      // memcpy, because data + i need not be aligned for a uint64_t.
      std::memcpy(&word, data + i, 8);
      uint64_t hits = byte_scan::BytesEqual(word, '\n') | byte_scan::BytesEqual(word, '\r');
      // In a little-endian word the earliest byte holds the lowest bits, so the lowest mark
      // belongs to the first break: a lowest set bit at 23 gives 23 >> 3 = byte 2.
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
      // Steps over the LF of a CR LF so that it does not end a second, empty line: in "a\r\nb" the
      // next line starts at 3.
      if (text[i] == Ch('\r') && i + 1 < n && text[i + 1] == Ch('\n')) ++i;
      start = i + 1;
    }
  }
  // Only text behind the last break is added here, so "a\n" is one line, "a\n\n" is two, and empty
  // text is none.
  if (start < n) lines.push_back(text.substr(start));
  return lines;
}
}  // namespace

std::FILE* OpenForReading(const std::filesystem::path& file) {
  std::error_code ec;
  // Tested first because on Linux fopen can open a folder for reading, and the failure would come
  // only at the first read. When the test itself fails, it gives false and fopen reports the
  // error.
  if (std::filesystem::is_directory(file, ec)) ThrowIoError(u"ファイルを開けません", file, EISDIR);
  std::FILE* f = std::fopen(file.c_str(), "rb");
  if (!f) ThrowIoError(u"ファイルを開けません", file, errno);
  return f;
}

size_t InputFile::Read(char* data, size_t size) {
  size_t got = std::fread(data, 1, size, file_);
  // fread returns a short count both at the end and on an error; ferror separates them, so callers
  // may take a short count as the end.
  if (got < size && std::ferror(file_)) ThrowIoError(u"ファイルを読み込めません", path_, errno);
  return got;
}

bool Cp932LineReader::Fill() {
  if (eof_) return false;
  // Drops the lines already served, so the buffer holds only the unfinished line plus the new
  // bytes. Next copies its line out, so nothing still points in here.
  buffer_.erase(0, pos_);
  pos_ = 0;
  const size_t want = ReadSize(in_.path(), buffer_);
  size_t old = buffer_.size();
  buffer_.resize(old + want);
  size_t got = in_.Read(buffer_.data() + old, want);
  buffer_.resize(old + got);
  // Bytes before `old` were searched by earlier calls, so only the new ones are looked at.
  size_t eofByte = buffer_.find(kEof, old);
  if (eofByte != std::string::npos) {
    // The 1A and all that follows go away; an unfinished line before it is still served as the
    // last line.
    buffer_.resize(eofByte);
    eof_ = true;
  } else if (got == 0) {
    eof_ = true;
  }
  // True makes Next search again, even after a 1A, since the bytes kept before it may hold line
  // ends.
  return got > 0 || eofByte != std::string::npos;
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
    // No LF is left: the remaining bytes are a last line without a break, and none remaining means
    // the end.
    if (pos_ >= buffer_.size()) return false;
    line = std::string_view(buffer_).substr(pos_);
    pos_ = buffer_.size();
  }
  // A CR before the LF belongs to the line break; any other CR is dropped.
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  raw.assign(line);
  // Drops the CRs inside the line: "a\rb\r\n" gives "ab".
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
  // The size is only a hint to save reallocations; the loop below reads to the real end, whatever
  // size was reported.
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
  // substr cuts at the end of the data, so a file shorter than a mark simply does not match.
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

// Moves only the caller's view, not the data. A UTF-16 mark is not recognised and stays in
// `bytes`.
TextEncoding TakeUtf8Mark(std::string_view& bytes, TextEncoding otherwise) {
  if (!bytes.starts_with(kUtf8Bom)) return otherwise;
  bytes.remove_prefix(kUtf8Bom.size());
  return TextEncoding::Utf8;
}

// Does not look for a mark; callers cut it off first, or it would be decoded as part of the first
// line.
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

namespace {

// The body of `bytes` after the mark of `encoding`, when they begin with that mark.
std::string_view WithoutOwnMark(std::string_view bytes, TextEncoding encoding) {
  size_t bom = 0;
  // With Cp932 this removes nothing: that answer comes only without a mark, with length 0. A UTF-8
  // mark in a file read as UTF-16 stays as data.
  return EncodingFromBom(bytes, &bom) == encoding ? bytes.substr(bom) : bytes;
}

LoadedText Loaded(std::string_view bytes, TextEncoding encoding) {
  LoadedText loaded;
  loaded.encoding = encoding;
  // The lines are copies, so the decoded text and the caller's bytes may go once this returns.
  loaded.lines = SplitLinesAnyBreak(DecodeText(WithoutOwnMark(bytes, encoding), encoding));
  return loaded;
}

SourceLines RawLines(std::string_view bytes) {
  SourceLines lines;
  // Each view is copied into a string of its own, because the callers' bytes end with their call.
  for (std::string_view line : SplitLinesAnyBreak(bytes)) lines.raw.emplace_back(line);
  return lines;
}

}  // namespace

LoadedText LoadTextByBom(const std::filesystem::path& file) {
  std::string bytes = ReadFileBytes(file);
  size_t bom = 0;
  // The length is not needed here: Loaded finds and removes the mark again.
  return Loaded(bytes, EncodingFromBom(bytes, &bom));
}

LoadedText LoadTextAs(const std::filesystem::path& file, TextEncoding encoding) {
  return Loaded(ReadFileBytes(file), encoding);
}

SourceLines LoadCp932LinesNoBom(const std::filesystem::path& file) {
  return RawLines(ReadFileBytes(file));
}

SourceLines LoadSourceLinesByBom(const std::filesystem::path& file) {
  std::string bytes = ReadFileBytes(file);
  size_t bom = 0;
  TextEncoding found = EncodingFromBom(bytes, &bom);
  if (found == TextEncoding::Cp932) return RawLines(bytes);
  SourceLines lines;
  // Tells users of the result to read `text`; `raw` stays empty for a file with a mark.
  lines.cp932 = false;
  lines.text = SplitLinesAnyBreak(DecodeText(std::string_view(bytes).substr(bom), found));
  return lines;
}

std::vector<std::string> LoadLinesAsCp932ByBom(const std::filesystem::path& file) {
  SourceLines source = LoadSourceLinesByBom(file);
  if (source.cp932) return std::move(source.raw);
  std::vector<std::string> lines;
  lines.reserve(source.text.size());
  for (const auto& line : source.text) lines.push_back(EncodeCp932(line));
  return lines;
}

namespace {

// Finds the line ends in the raw bytes, one code unit at a time: CR and LF never occur inside a
// CP932 or UTF-8 character, and in UTF-16 they are whole units.
class BreakScanner {
 public:
  BreakScanner(TextEncoding encoding, size_t from)
      : unit_(encoding == TextEncoding::Utf16LE || encoding == TextEncoding::Utf16BE ? 2 : 1),
        bigEndian_(encoding == TextEncoding::Utf16BE),
        pos_(from) {}

  // Scans on from where it stopped until `count` line ends are certain or the bytes run out (a CR
  // at their very end may still be followed by LF unless `eof`). Returns the bytes up to and with the
  // last line end found, or all bytes at `eof`.
  size_t Scan(std::string_view bytes, size_t count, bool eof) {
    // `count` is the total over all calls, not per call. A unit cut off at the end of the bytes
    // waits for the next call.
    while (breaks_ < count && pos_ + unit_ <= bytes.size()) {
      char16_t c = UnitAt(bytes, pos_);
      if (c == u'\r') {
        // Stops before a CR whose successor has not been read, so the next call meets it again:
        // "ab\r" followed by "\n" counts as one break, not two.
        if (pos_ + 2 * unit_ > bytes.size() && !eof) break;
        pos_ += unit_;
        if (pos_ + unit_ <= bytes.size() && UnitAt(bytes, pos_) == u'\n') pos_ += unit_;
        ++breaks_;
        continue;
      }
      pos_ += unit_;
      if (c == u'\n') ++breaks_;
    }
    return pos_;
  }
  size_t breaks() const { return breaks_; }

 private:
  char16_t UnitAt(std::string_view bytes, size_t i) const {
    // Through unsigned char, as a signed char of FF would widen to FFFF and spoil the combined
    // unit.
    auto b = [&](size_t k) { return static_cast<char16_t>(static_cast<unsigned char>(bytes[k])); };
    if (unit_ == 1) return b(i);
    return bigEndian_ ? static_cast<char16_t>(b(i) << 8 | b(i + 1)) : static_cast<char16_t>(b(i + 1) << 8 | b(i));
  }

  size_t unit_;
  bool bigEndian_;
  // An offset into the whole data, so between calls the caller may append bytes but not remove any
  // from the front.
  size_t pos_;
  size_t breaks_ = 0;
};

}  // namespace

std::vector<std::u16string> ReadLeadingLinesByBom(const std::filesystem::path& file, size_t count) {
  InputFile in(file);
  std::string bytes;
  bool eof = false;
  // The first read holds the byte-order mark: only the end of the file gives fewer bytes.
  bytes.resize(kLeadChunk);
  bytes.resize(in.Read(bytes.data(), kLeadChunk));
  // A file of exactly 65536 bytes is not yet known to be finished; the next read gets 0 bytes and
  // settles it.
  eof = bytes.size() < kLeadChunk;
  size_t bom = 0;
  const TextEncoding encoding = EncodingFromBom(bytes, &bom);
  BreakScanner scanner(encoding, bom);
  size_t end = scanner.Scan(bytes, count, eof);
  while (scanner.breaks() < count && !eof) {
    size_t old = bytes.size();
    bytes.resize(old + kLeadChunk);
    size_t got = in.Read(bytes.data() + old, kLeadChunk);
    bytes.resize(old + got);
    eof = got < kLeadChunk;
    end = scanner.Scan(bytes, count, eof);
  }
  // The file has fewer line ends than asked for, so everything is taken, including a last line
  // without a break.
  if (scanner.breaks() < count) end = bytes.size();
  std::vector<std::u16string> lines =
      SplitLinesAnyBreak(DecodeText(std::string_view(bytes).substr(bom, end - bom), encoding));
  if (lines.size() > count) lines.resize(count);
  return lines;
}

std::vector<std::string_view> SplitLinesAnyBreak(std::string_view bytes) {
  return SplitViews<char>(bytes);
}

// Unlike the byte overload, whose views point into its argument, this returns copies, so it can be
// given a temporary.
std::vector<std::u16string> SplitLinesAnyBreak(std::u16string_view text) {
  std::vector<std::u16string> out;
  for (auto v : SplitViews<char16_t>(text)) out.emplace_back(v);
  return out;
}

void Cp932AnyBreakLineReader::Fill() {
  // Shifts the buffer, which is why a view from Next lasts only until the next call.
  buffer_.erase(0, pos_);
  pos_ = 0;
  const size_t want = ReadSize(in_.path(), buffer_);
  size_t old = buffer_.size();
  buffer_.resize(old + want);
  size_t got = in_.Read(buffer_.data() + old, want);
  buffer_.resize(old + got);
  if (got < want) eof_ = true;  // fewer bytes come only at the end of the file
}

bool Cp932AnyBreakLineReader::Next(std::string_view& line) {
  while (true) {
    // Fetched anew on each round, since Fill may move the buffer.
    const char* data = buffer_.data();
    const size_t size = buffer_.size();
    size_t i = FindBreak(data, pos_ + scanned_, size);
    // A CR as the last byte is not accepted while more may follow, as its LF could come with the
    // next read; at the end of the file it counts as a break.
    if (i < size && !(data[i] == '\r' && i + 1 == size && !eof_)) {
      line = std::string_view(data + pos_, i - pos_);
      size_t next = i + 1;
      if (data[i] == '\r' && next < size && data[next] == '\n') ++next;
      pos_ = next;
      scanned_ = 0;
      return true;
    }
    if (eof_) {
      if (pos_ >= size) return false;
      line = std::string_view(data + pos_, size - pos_);
      pos_ = size;
      scanned_ = 0;
      return true;
    }
    // Counted from pos_, so it stays right when Fill moves the line to the front. For "ab\r" it
    // becomes 2: the search resumes at the CR and a long line is not scanned again from its start.
    scanned_ = i - pos_;
    Fill();
  }
}

}  // namespace tolvik

/*
 * Cuts input into lines and fields as bytes and decodes only where text is needed. FfLineReader
 * streams a file through one buffer: Next searches for a break and lets Fill append a chunk when
 * it finds none it can be sure of. LoadCp932Lines and ReadLeadingLines follow a byte-order mark
 * instead and decode other encodings through DecodeAs. SplitAt and FindBreak test eight bytes at
 * once with ZeroBytes and finish the rest byte by byte.
 */
#include "checkup/ff_text.h"

#include <bit>
#include <cerrno>
#include <cstdint>
#include <cstring>

#include "core/cp932.h"
#include "core/error.h"
#include "core/text_file.h"
#include "core/utf.h"

namespace tolvik::checkup {

namespace {
constexpr size_t kChunk = 1 << 20;
constexpr size_t kLeadChunk = 1 << 16;

bool IsBreak(char c) {
  return c == '\n' || c == '\r';
}

constexpr uint64_t kOnes = 0x0101010101010101ull;
constexpr uint64_t kLow7 = 0x7F7F7F7F7F7F7F7Full;

// The high bit of every byte of `word` that is zero, and of no other byte.
uint64_t ZeroBytes(uint64_t word) {
  // Adding 0x7F to the low seven bits sets the high bit unless they are all zero, and the sum is
  // at most 0xFE, so nothing carries into the next byte. Or-ing in `word` covers bytes from 0x80
  // up. A byte 0x01 gives 0x80 and 0x00 gives 0x7F; the complement then leaves a high bit only for
  // the zero byte.
  return ~(((word & kLow7) + kLow7) | word | kLow7);
}

// The first CR or LF at or after `from`, or `size`.
size_t FindBreak(const char* data, size_t from, size_t size) {
  size_t i = from;
  if constexpr (std::endian::native == std::endian::little) {
    for (; i + 8 <= size; i += 8) {
      uint64_t word;
      std::memcpy(&word, data + i, 8);
      // The xor turns a byte equal to the break character into zero, which is what ZeroBytes
      // finds.
      uint64_t hits = ZeroBytes(word ^ (kOnes * '\n')) | ZeroBytes(word ^ (kOnes * '\r'));
      // In little-endian order the lowest bits are the earliest byte, so the lowest hit is the
      // first break: bit 23 shifted right by 3 is byte 2.
      if (hits) return i + static_cast<size_t>(std::countr_zero(hits) >> 3);
    }
  }
  while (i < size && !IsBreak(data[i])) ++i;
  return i;
}

// `body` must come without its byte-order mark; both callers cut it off first.
std::u16string DecodeAs(TextEncoding encoding, std::string_view body) {
  switch (encoding) {
    case TextEncoding::Utf8:
      return FromUtf8(body);
    case TextEncoding::Utf16LE:
      return DecodeUtf16(body, false);
    case TextEncoding::Utf16BE:
      return DecodeUtf16(body, true);
    default:
      return DecodeCp932(body);
  }
}
}  // namespace

void SplitAt(std::string_view line, char separator, std::vector<std::string_view>& fields) {
  fields.clear();
  if (line.empty()) return;
  const char* data = line.data();
  const size_t n = line.size();
  size_t start = 0;
  size_t i = 0;
  // FF fields are mostly one or two bytes long: eight bytes at a time, the separators as a bit mask,
  // keeps the scan free of a hard-to-predict branch per byte.
  if constexpr (std::endian::native == std::endian::little) {
    const uint64_t pattern = kOnes * static_cast<unsigned char>(separator);
    for (; i + 8 <= n; i += 8) {
      uint64_t word;
      std::memcpy(&word, data + i, 8);
      // `hits & (hits - 1)` clears the lowest set bit, so the separators in the word are visited
      // from left to right and `start` only moves forward.
      for (uint64_t hits = ZeroBytes(word ^ pattern); hits != 0; hits &= hits - 1) {
        size_t at = i + static_cast<size_t>(std::countr_zero(hits) >> 3);
        fields.emplace_back(data + start, at - start);
        start = at + 1;
      }
    }
  }
  for (; i < n; ++i) {
    if (data[i] != separator) continue;
    fields.emplace_back(data + start, i - start);
    start = i + 1;
  }
  // What follows the last separator is a field even when it is empty: "a,b," gives "a", "b" and
  // "".
  fields.emplace_back(data + start, n - start);
}

void DecodeInto(std::string_view bytes, std::u16string& out) {
  out.resize(bytes.size());
  for (size_t i = 0; i < bytes.size(); ++i) {
    auto b = static_cast<unsigned char>(bytes[i]);
    // One byte outside ASCII sends the whole input to the converter, replacing what was widened so
    // far.
    if (b >= 0x80) {
      out = DecodeCp932(bytes);
      return;
    }
    out[i] = b;
  }
}

std::vector<std::string> LoadCp932Lines(const std::filesystem::path& file) {
  std::string bytes = ReadFileBytes(file);
  size_t bom = 0;
  TextEncoding encoding = EncodingFromBom(bytes, &bom);
  std::vector<std::string> lines;
  if (encoding == TextEncoding::Cp932) {
    for (auto line : SplitLinesAnyBreak(std::string_view(bytes))) lines.emplace_back(line);
    return lines;
  }
  std::u16string text = DecodeAs(encoding, std::string_view(bytes).substr(bom));
  for (const auto& line : SplitLinesAnyBreak(std::u16string_view(text))) lines.push_back(EncodeCp932(line));
  return lines;
}

std::vector<std::u16string> ReadLeadingLines(const std::filesystem::path& file, size_t count) {
  std::FILE* f = OpenForReading(file);
  std::string bytes;
  bool eof = false;
  std::vector<std::u16string> lines;
  while (true) {
    size_t old = bytes.size();
    bytes.resize(old + kLeadChunk);
    size_t got = std::fread(bytes.data() + old, 1, kLeadChunk, f);
    bytes.resize(old + got);
    if (got < kLeadChunk) {
      if (std::ferror(f)) {
        // Saved first because fclose may change errno.
        int err = errno;
        std::fclose(f);
        ThrowIoError(u"ファイルを読み込めません", file, err);
      }
      eof = true;
    }
    size_t bom = 0;
    TextEncoding encoding = EncodingFromBom(bytes, &bom);
    // Everything read so far is decoded again in each round, since a chunk may end inside a
    // character. Only lines whose break has been seen are taken from it before the end of the
    // file.
    std::u16string text = DecodeAs(encoding, std::string_view(bytes).substr(bom));
    // Take lines while their ends are certain: a CR at the very end may still be followed by LF.
    lines.clear();
    size_t start = 0;
    bool complete = false;
    for (size_t i = 0; i < text.size() && lines.size() < count; ++i) {
      if (text[i] != u'\n' && text[i] != u'\r') continue;
      if (text[i] == u'\r' && i + 1 == text.size() && !eof) break;
      lines.push_back(text.substr(start, i - start));
      if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
      start = i + 1;
    }
    if (lines.size() >= count) complete = true;
    if (complete || eof) {
      // The last line may lack a break; text that ends in a break adds no empty line.
      if (!complete && start < text.size()) lines.push_back(text.substr(start));
      std::fclose(f);
      return lines;
    }
  }
}

FfLineReader::FfLineReader(const std::filesystem::path& file) : path_(file), file_(OpenForReading(file)) {}

FfLineReader::~FfLineReader() {
  if (file_) std::fclose(file_);
}

void FfLineReader::Fill() {
  // Dropping the consumed bytes moves the rest to the front, which ends the life of the view Next
  // gave out. scanned_ counts from pos_, so it stays right.
  buffer_.erase(0, pos_);
  pos_ = 0;
  size_t old = buffer_.size();
  buffer_.resize(old + kChunk);
  size_t got = std::fread(buffer_.data() + old, 1, kChunk, file_);
  if (got < kChunk && std::ferror(file_)) ThrowIoError(u"ファイルを読み込めません", path_, errno);
  buffer_.resize(old + got);
  // A short read is not taken as the end; only a read of zero bytes is.
  if (got == 0) eof_ = true;
}

bool FfLineReader::Next(std::string_view& line) {
  while (true) {
    const char* data = buffer_.data();
    const size_t size = buffer_.size();
    size_t i = FindBreak(data, pos_ + scanned_, size);
    // A CR in the last buffered byte is left undecided until more is read. Were it taken at once,
    // an LF opening the next chunk would show up as an extra empty line.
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
    // The next search resumes here, so a line longer than a chunk is not scanned again from its
    // start. A waiting CR sits exactly at this position and is looked at again.
    scanned_ = i - pos_;
    Fill();
  }
}

}  // namespace tolvik::checkup

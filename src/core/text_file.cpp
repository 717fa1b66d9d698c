#include "core/text_file.h"

#include <cerrno>

#include "core/cp932.h"
#include "core/error.h"
#include "core/platform_file.h"
#include "core/utf.h"

namespace tolvik {

namespace {
constexpr size_t kChunk = 1 << 20;
constexpr char kEof = 0x1A;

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

LineReader::LineReader(const std::filesystem::path& file) : path_(file), file_(OpenForReading(file)) {}

LineReader::~LineReader() {
  if (file_) std::fclose(file_);
}

bool LineReader::Fill() {
  if (eof_) return false;
  buffer_.erase(0, pos_);
  pos_ = 0;
  size_t want = kChunk;
  if (buffer_.capacity() < kChunk) {  // a small file needs no zero-filled 1 MB buffer
    std::error_code ec;
    auto size = std::filesystem::file_size(path_, ec);
    if (!ec && size < kChunk) want = static_cast<size_t>(size) + 1;
  }
  size_t old = buffer_.size();
  buffer_.resize(old + want);
  size_t got = std::fread(buffer_.data() + old, 1, want, file_);
  if (got < want && std::ferror(file_)) ThrowIoError(u"ファイルを読み込めません", path_, errno);
  buffer_.resize(old + got);
  size_t eofByte = buffer_.find(kEof, old);
  if (eofByte != std::string::npos) {
    buffer_.resize(eofByte);
    eof_ = true;
  } else if (got == 0) {
    eof_ = true;
  }
  return got > 0 || eofByte != std::string::npos;
}

bool LineReader::Next(std::string& raw) {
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

bool LineReader::Next(std::string& raw, std::u16string& text) {
  if (!Next(raw)) return false;
  DecodeCp932(raw, text);
  return true;
}

std::string ReadFileBytes(const std::filesystem::path& file) {
  std::FILE* f = OpenForReading(file);
  std::string bytes;
  std::error_code ec;
  auto size = std::filesystem::file_size(file, ec);
  if (!ec) bytes.reserve(static_cast<size_t>(size));
  char chunk[65536];
  size_t got;
  while ((got = std::fread(chunk, 1, sizeof chunk, f)) > 0) bytes.append(chunk, got);
  bool failed = std::ferror(f);
  int err = errno;
  std::fclose(f);
  if (failed) ThrowIoError(u"ファイルを読み込めません", file, err);
  return bytes;
}

TextEncoding EncodingFromBom(std::string_view bytes, size_t* bomLength) {
  *bomLength = 0;
  if (bytes.substr(0, 3) == "\xEF\xBB\xBF") {
    *bomLength = 3;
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

LoadedText LoadWholeFile(const std::filesystem::path& file, TextEncoding stated) {
  std::string bytes = ReadFileBytes(file);
  size_t bom = 0;
  TextEncoding found = EncodingFromBom(bytes, &bom);
  TextEncoding encoding = stated == TextEncoding::Detect ? found : stated;
  if (encoding != found) bom = 0;  // a stated encoding drops only its own mark
  std::string_view body = std::string_view(bytes).substr(bom);
  std::u16string text;
  switch (encoding) {
    case TextEncoding::Utf8:
      text = FromUtf8(body);
      break;
    case TextEncoding::Utf16LE:
      text = DecodeUtf16(body, false);
      break;
    case TextEncoding::Utf16BE:
      text = DecodeUtf16(body, true);
      break;
    default:
      text = DecodeCp932(body);
      break;
  }
  LoadedText loaded;
  loaded.encoding = encoding;
  loaded.lines = SplitLinesAnyBreak(text);
  return loaded;
}

std::vector<std::string_view> SplitLinesAnyBreak(std::string_view bytes) {
  return SplitViews<char>(bytes);
}

std::vector<std::u16string> SplitLinesAnyBreak(std::u16string_view text) {
  std::vector<std::u16string> out;
  for (auto v : SplitViews<char16_t>(text)) out.emplace_back(v);
  return out;
}

}  // namespace tolvik

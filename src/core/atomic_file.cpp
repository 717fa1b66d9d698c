/*
 * Builds a file under a temporary name beside its target and renames it into place at commit.
 * Write gathers bytes in a buffer, Commit drains it, closes and renames, and a failure on the way
 * goes through Fail, which removes the temporary file and throws. A writer destroyed before its
 * commit removes the file too.
 */
#include "core/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "core/error.h"

namespace tolvik {

namespace {
constexpr size_t kBufferSize = 1 << 20;
}

AtomicFileWriter::AtomicFileWriter(std::filesystem::path target) : target_(std::move(target)) {
  std::filesystem::path folder = target_.parent_path();
  if (folder.empty()) folder = ".";
  std::error_code ec;
  if (std::filesystem::is_directory(target_, ec)) ThrowIoError(u"ファイルを作成できません", target_, EISDIR);
  std::string pattern = (folder / ("." + target_.filename().string() + ".XXXXXX")).string();
  int fd = ::mkstemp(pattern.data());
  if (fd < 0) ThrowIoError(u"ファイルを作成できません", target_, errno);
  // mkstemp creates 0600; outputs get the ordinary permissions of a new file.
  mode_t mask = ::umask(0);
  ::umask(mask);
  ::fchmod(fd, 0666 & ~mask);
  temp_ = pattern;
  file_ = ::fdopen(fd, "wb");
  if (!file_) {
    // Saved first, since close and remove may change errno.
    int err = errno;
    ::close(fd);
    std::filesystem::remove(temp_, ec);
    ThrowIoError(u"ファイルを作成できません", target_, err);
  }
  buffer_.reserve(kBufferSize);
}

AtomicFileWriter::~AtomicFileWriter() {
  if (file_) std::fclose(file_);
  if (!temp_.empty()) {
    std::error_code ec;
    std::filesystem::remove(temp_, ec);
  }
}

void AtomicFileWriter::Fail(int err) {
  if (file_) std::fclose(file_);
  file_ = nullptr;
  std::error_code ec;
  std::filesystem::remove(temp_, ec);
  temp_.clear();
  ThrowIoError(u"ファイルに書き込めません", target_, err);
}

void AtomicFileWriter::Write(std::string_view bytes) {
  if (!file_) Fail(EBADF);
  if (buffer_.size() + bytes.size() > kBufferSize) {
    if (!buffer_.empty() && std::fwrite(buffer_.data(), 1, buffer_.size(), file_) != buffer_.size()) Fail(errno);
    buffer_.clear();
    // With 1,000,000 bytes held, 100,000 more pass the 1,048,576 limit: the held bytes are written
    // and the new ones buffered. A piece of 2,000,000 skips the buffer.
    if (bytes.size() >= kBufferSize) {
      if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) Fail(errno);
      return;
    }
  }
  buffer_.append(bytes);
}

void AtomicFileWriter::Commit() {
  if (!file_) Fail(EBADF);
  if (!buffer_.empty() && std::fwrite(buffer_.data(), 1, buffer_.size(), file_) != buffer_.size()) Fail(errno);
  buffer_.clear();
  if (std::fflush(file_) != 0) Fail(errno);
  int closed = std::fclose(file_);
  // fclose ends the stream even when it fails, so Fail must not close it again.
  file_ = nullptr;
  if (closed != 0) Fail(errno);
  if (::rename(temp_.c_str(), target_.c_str()) != 0) Fail(errno);
  // Nothing is left for the destructor to remove.
  temp_.clear();
}

// The temporary file stays in the first target's folder, and rename cannot cross file systems.
void AtomicFileWriter::CommitAs(std::filesystem::path target) {
  target_ = std::move(target);
  Commit();
}

void WriteFileAtomically(const std::filesystem::path& target, std::string_view bytes) {
  AtomicFileWriter writer(target);
  writer.Write(bytes);
  writer.Commit();
}

}  // namespace tolvik

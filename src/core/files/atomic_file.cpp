#include "core/files/atomic_file.h"

#include <atomic>
#include <cerrno>

#include "core/files/error.h"
#include "core/files/platform_file.h"
#include "core/files/temporary_files.h"

namespace tolvik {

namespace {
constexpr size_t kBufferSize = 1 << 20;
constexpr int kNameAttempts = 100;

// Names of this process's temporary files differ by this serial; a leftover of an earlier process
// with the same id only moves the serial on.
std::atomic<unsigned long> gSerial{0};
}  // namespace

AtomicFileWriter::AtomicFileWriter(std::filesystem::path target) : target_(std::move(target)) {
  std::error_code ec;
  if (std::filesystem::is_directory(target_, ec)) ThrowIoError(u"ファイルを作成できません", target_, EISDIR);
  SystemError error;
  for (int attempt = 0; attempt < kNameAttempts && !file_; ++attempt) {
    std::filesystem::path candidate = TemporaryNameFor(target_, gSerial++);
    // Registered before it exists, so that no moment passes in which a signal would leave it behind.
    auto registration = std::make_unique<TemporaryFileRegistration>(candidate);
    file_ = platform::CreateNewForWriting(candidate, error);
    if (file_) {
      temp_ = std::move(candidate);
      registration_ = std::move(registration);
      break;
    }
    const bool exists =
        error.source == SystemError::Source::Errno ? error.code == EEXIST : std::filesystem::exists(candidate, ec);
    if (!exists) break;
  }
  if (!file_) ThrowIoError(u"ファイルを作成できません", target_, error);
  buffer_.reserve(kBufferSize);
}

AtomicFileWriter::~AtomicFileWriter() {
  if (file_) std::fclose(file_);
  if (!temp_.empty()) {
    std::error_code ec;
    std::filesystem::remove(temp_, ec);
  }
}

void AtomicFileWriter::Fail(SystemError error) {
  if (file_) std::fclose(file_);
  file_ = nullptr;
  std::error_code ec;
  std::filesystem::remove(temp_, ec);
  temp_.clear();
  registration_.reset();
  ThrowIoError(u"ファイルに書き込めません", target_, error);
}

void AtomicFileWriter::Fail(int err) {
  Fail(SystemError::FromErrno(err));
}

void AtomicFileWriter::Write(std::string_view bytes) {
  if (!file_) Fail(EBADF);
  if (buffer_.size() + bytes.size() > kBufferSize) {
    if (!buffer_.empty() && std::fwrite(buffer_.data(), 1, buffer_.size(), file_) != buffer_.size()) Fail(errno);
    buffer_.clear();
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
  SystemError error;
  // The data first, then the name: a crash after the rename must not find a name without its data.
  if (!platform::SyncToDisk(file_, error)) Fail(error);
  int closed = std::fclose(file_);
  file_ = nullptr;
  if (closed != 0) Fail(errno);
  if (!platform::RenameOver(temp_, target_, error)) Fail(error);
  temp_.clear();
  registration_.reset();
  platform::SyncFolder(target_.parent_path());
}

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

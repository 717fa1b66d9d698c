#include "core/files/atomic_file.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <random>

#include "core/files/error.h"
#include "core/files/platform_file.h"
#include "core/files/temporary_files.h"

namespace tolvik {

namespace {
constexpr size_t kBufferSize = 1 << 20;
constexpr int kNameAttempts = 100;
constexpr char16_t kCannotCreate[] = u"ファイルを作成できません";
constexpr char16_t kCannotWrite[] = u"ファイルに書き込めません";

// The unique digits of a temporary name: different across the files of a process by a serial, and
// across processes (on this machine or another one sharing the folder) by a seed of their own.
uint32_t NextUnique() {
  static const uint64_t seed = [] {
    uint64_t s = platform::CurrentProcessId();
    s ^= static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) << 20;
    s ^= static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    try {
      std::random_device device;
      s ^= static_cast<uint64_t>(device()) << 32 | device();
    } catch (...) {  // no random source: the clocks and the process id still differ
    }
    return s;
  }();
  static std::atomic<uint64_t> serial{0};
  uint64_t x = seed + 0x9E3779B97F4A7C15ull * ++serial;  // splitmix64
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
  return static_cast<uint32_t>(x ^ (x >> 31));
}
}  // namespace

AtomicFileWriter::AtomicFileWriter(std::filesystem::path target) : target_(std::move(target)) {
  SweepFolderOnce(target_.parent_path());
  SystemError error;
  for (int attempt = 0; attempt < kNameAttempts && !file_; ++attempt) {
    std::filesystem::path candidate = TemporaryNameFor(target_, NextUnique());
    // Registered before it exists, so that no moment passes in which a signal would leave it behind.
    auto registration = std::make_unique<TemporaryFileRegistration>(candidate);
    file_ = platform::CreateNewForWriting(candidate, error);
    if (file_) {
      temp_ = std::move(candidate);
      registration->Opened(file_);
      registration_ = std::move(registration);
      break;
    }
    std::error_code ec;
    const bool exists =
        error.source == SystemError::Source::Errno ? error.code == EEXIST : std::filesystem::exists(candidate, ec);
    if (!exists) break;
  }
  if (!file_) throw FileError(kCannotCreate, target_, error);
  buffer_.reserve(kBufferSize);
}

AtomicFileWriter::~AtomicFileWriter() {
  CloseFile();
  if (!temp_.empty()) {
    std::error_code ec;
    std::filesystem::remove(temp_, ec);
  }
}

void AtomicFileWriter::CloseFile() {
  if (!file_) return;
  if (registration_) registration_->Opened(nullptr);
  std::fclose(file_);
  file_ = nullptr;
}

void AtomicFileWriter::Discard() {
  CloseFile();
  std::error_code ec;
  std::filesystem::remove(temp_, ec);
  temp_.clear();
  registration_.reset();
}

void AtomicFileWriter::Fail(std::u16string_view what, SystemError error) {
  Discard();
  throw FileError(what, target_, error);
}

void AtomicFileWriter::CheckTargetName(const std::filesystem::path& target) {
  std::error_code ec;
  if (std::filesystem::is_directory(target, ec)) throw FileError(kCannotCreate, target, SystemError::FromErrno(EISDIR));
  // The temporary name always fits; the final one must too.
  if (target.filename().native().size() > kFileNameLimit)
    throw FileError(kCannotCreate, target, SystemError::FromErrno(ENAMETOOLONG));
}

void AtomicFileWriter::Write(std::string_view bytes) {
  if (!file_) Fail(kCannotWrite, SystemError::FromErrno(EBADF));
  if (buffer_.size() + bytes.size() > kBufferSize) {
    if (!buffer_.empty() && std::fwrite(buffer_.data(), 1, buffer_.size(), file_) != buffer_.size())
      Fail(kCannotWrite, SystemError::FromErrno(errno));
    buffer_.clear();
    if (bytes.size() >= kBufferSize) {
      if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size())
        Fail(kCannotWrite, SystemError::FromErrno(errno));
      return;
    }
  }
  buffer_.append(bytes);
}

void AtomicFileWriter::Flush() {
  if (!file_) Fail(kCannotWrite, SystemError::FromErrno(EBADF));
  if (!buffer_.empty() && std::fwrite(buffer_.data(), 1, buffer_.size(), file_) != buffer_.size())
    Fail(kCannotWrite, SystemError::FromErrno(errno));
  buffer_.clear();
  if (std::fflush(file_) != 0) Fail(kCannotWrite, SystemError::FromErrno(errno));
}

void AtomicFileWriter::Commit() {
  try {
    CheckTargetName(target_);
  } catch (const FileError&) {
    Discard();
    throw;
  }
  Flush();
  SystemError error;
  // The data first, then the name: a crash after the rename must not find a name without its data.
  if (!platform::SyncToDisk(file_, error)) Fail(kCannotWrite, error);
  platform::KeepAttributesOf(file_, target_);
  if (registration_) registration_->Opened(nullptr);
  std::FILE* file = file_;
  file_ = nullptr;
  if (!platform::CloseAndRenameOver(file, temp_, target_, error)) Fail(kCannotWrite, error);
  temp_.clear();
  registration_.reset();
  platform::SyncFolder(target_.parent_path());
}

void AtomicFileWriter::CommitAs(std::filesystem::path target) {
  target_ = std::move(target);
  Commit();
}

const std::filesystem::path& AtomicFileWriter::FinishIntermediate() {
  Flush();
  return temp_;
}

void WriteFileAtomically(const std::filesystem::path& target, std::string_view bytes) {
  AtomicFileWriter writer(target);
  writer.Write(bytes);
  writer.Commit();
}

}  // namespace tolvik

/*
 * Passes lines to an AtomicFileWriter and keeps an Error from opening or writing until Commit or
 * CommitAs rethrows it.
 */
#include "checkup/deferred_output.h"

#include "core/error.h"

namespace tolvik::checkup {

DeferredOutput::DeferredOutput(const std::filesystem::path& target) {
  try {
    writer_.emplace(target);
  } catch (const Error&) {
    Hold();
  }
}

void DeferredOutput::Hold() {
  failure_ = std::current_exception();
  writer_.reset();
}

void DeferredOutput::Line(std::string_view bytes) {
  // Once a failure is held the writer is gone, so later lines are dropped and the first failure
  // stays the reported one.
  if (!writer_) return;
  try {
    writer_->Write(bytes);
    writer_->Write("\r\n");
  } catch (const Error&) {
    Hold();
  }
}

void DeferredOutput::Commit() {
  if (failure_) std::rethrow_exception(failure_);
  writer_->Commit();
}

void DeferredOutput::CommitAs(const std::filesystem::path& target) {
  if (failure_) std::rethrow_exception(failure_);
  writer_->CommitAs(target);
}

}  // namespace tolvik::checkup

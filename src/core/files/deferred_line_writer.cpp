#include "core/files/deferred_line_writer.h"

#include "core/text/cp932.h"
#include "core/files/error.h"

namespace tolvik {

void DeferredLineWriter::Put(std::string_view bytes) {
  ++lines_;
  if (failure_) return;
  try {
    if (!writer_) writer_.emplace(target_);
    writer_->Write(bytes);
    writer_->Write("\r\n");
  } catch (const Error&) {
    failure_ = std::current_exception();
    writer_.reset();  // removes the temporary file
  }
}

void DeferredLineWriter::RawLine(std::string_view bytes) {
  Put(bytes);
}

void DeferredLineWriter::Line(std::u16string_view text) {
  scratch_.clear();
  AppendCp932(text, scratch_);
  Put(scratch_);
}

void DeferredLineWriter::CommitAs(const std::filesystem::path& target) {
  // The checks that creating the file under its final name makes, with their own errors.
  if (target != target_) {
    try {
      AtomicFileWriter probe(target);
    } catch (const Error&) {
      writer_.reset();  // the run ends here: no temporary file stays behind
      throw;
    }
  }
  if (failure_) std::rethrow_exception(failure_);
  if (!writer_) writer_.emplace(target_);  // an output without lines is an empty file
  writer_->CommitAs(target);
  writer_.reset();
}

}  // namespace tolvik

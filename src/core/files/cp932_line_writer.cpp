#include "core/files/cp932_line_writer.h"

#include "core/files/error.h"
#include "core/text/cp932.h"

namespace tolvik {

namespace {
// The line end of every line the program writes.
constexpr std::string_view kLineEnd = "\r\n";
}  // namespace

void Cp932LineWriter::Open() {
  writer_.emplace(target_);
  if (!lead_.empty()) writer_->Write(lead_);
}

void Cp932LineWriter::Put(std::string_view bytes) {
  ++lines_;
  if (failure_) return;
  try {
    if (!writer_) Open();
    writer_->Write(bytes);
    writer_->Write(kLineEnd);
  } catch (const Error&) {
    failure_ = std::current_exception();
    writer_.reset();  // removes the temporary file
  }
}

void Cp932LineWriter::RawLine(std::string_view bytes) {
  Put(bytes);
}

void Cp932LineWriter::Line(std::u16string_view text) {
  scratch_.clear();
  AppendCp932(text, scratch_);
  Put(scratch_);
}

void Cp932LineWriter::CommitAs(const std::filesystem::path& target) {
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
  if (!writer_) Open();  // an output without lines holds only what it starts with
  writer_->CommitAs(target);
  writer_.reset();
}

}  // namespace tolvik

#include "core/files/cp932_line_writer.h"

#include "core/files/error.h"
#include "core/text/cp932.h"

namespace tolvik {

namespace {
// The line end of every line the program writes.
constexpr std::string_view kLineEnd = "\r\n";
}  // namespace

void Cp932LineWriter::Hold(const FileError& failure) {
  failure_ = failure;
  writer_.reset();  // removes the temporary file
}

void Cp932LineWriter::Open() {
  if (writer_ || failure_) return;
  try {
    writer_.emplace(target_);
    if (!lead_.empty()) writer_->Write(lead_);
  } catch (const FileError& e) {
    Hold(e);
  }
}

void Cp932LineWriter::Put(std::string_view bytes) {
  ++lines_;
  Open();
  if (failure_) return;
  try {
    writer_->Write(bytes);
    writer_->Write(kLineEnd);
  } catch (const FileError& e) {
    Hold(e);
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
  try {
    AtomicFileWriter::CheckTargetName(target);
  } catch (const FileError&) {
    writer_.reset();  // the run ends here: no temporary file stays behind
    throw;
  }
  Open();  // an output without lines holds only what it starts with
  if (failure_) throw failure_->Of(target);
  writer_->CommitAs(target);
  writer_.reset();
}

const std::filesystem::path& Cp932LineWriter::FinishIntermediate() {
  Open();
  if (failure_) throw *failure_;
  return writer_->FinishIntermediate();
}

}  // namespace tolvik

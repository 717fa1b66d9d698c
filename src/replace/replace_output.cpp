/*
 * Sends both kinds of line through one template, which counts the line, creates the writer when it
 * is first needed and stores a thrown Error for CommitAs to throw again.
 */
#include "replace/replace_output.h"

#include "core/error.h"

namespace tolvik::replace {

template <class Write>
void ReplaceOutput::Put(Write&& write) {
  // Counted before the failure test, so empty() tells whether lines were offered, not whether they
  // were written.
  ++lines_;
  if (failure_) return;
  try {
    if (!writer_) writer_.emplace(ws_, stFile_);
    write(*writer_);
  } catch (const Error&) {
    failure_ = std::current_exception();
    writer_.reset();  // removes the temporary file
  }
}

void ReplaceOutput::RawLine(std::string_view bytes) {
  Put([&](LineWriter& w) { w.RawLine(bytes); });
}

void ReplaceOutput::Line(std::u16string_view text) {
  Put([&](LineWriter& w) { w.Line(text); });
}

void ReplaceOutput::CommitAs(const std::filesystem::path& stFile) {
  if (failure_) std::rethrow_exception(failure_);
  if (!writer_) return;
  writer_->CommitAs(ws_, stFile);
  writer_.reset();
}

}  // namespace tolvik::replace

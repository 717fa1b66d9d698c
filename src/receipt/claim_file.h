#pragma once
// What the claim-file tools share besides the record reader (core/records/claim_records.h): the text of a
// field and the output held until the run is complete.

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/files/atomic_file.h"
#include "core/records/claim_records.h"
#include "core/run/workspace.h"

namespace tolvik::receipt {

// A field read as characters: decoded from CP932 and trimmed.
std::u16string TrimmedText(std::string_view bytes);

// The output of one run, streamed into a temporary file in the output folder and renamed to its
// name (which the last IR record decides) only once the whole input has been read, so that a run
// stopped by an error leaves nothing behind.
class ClaimOutput {
 public:
  explicit ClaimOutput(const Workspace& ws);
  void Line(std::string_view bytes);
  // Checks the name (it comes from the file's content) and gives the output that name.
  void Commit(const std::u16string& bareName);

 private:
  const Workspace& ws_;
  AtomicFileWriter writer_;
};

}  // namespace tolvik::receipt

#pragma once
// The merge of the FF1 folder down to the latest year-month of every data identification number.

#include <filesystem>
#include <string_view>
#include <vector>

#include "core/files/cp932_line_writer.h"
#include "core/run/run_account.h"

namespace tolvik::ff1 {

// The FF1 files directly in `dir` in the order of their names (code points): those named
// "G_FF1*.txt", or when there are none, those named "G_FF1*.tsv" (letter case ignored). `exclude`
// (the merged file) is never listed. Throws Error when the folder cannot be read.
std::vector<std::filesystem::path> ListFF1Files(const std::filesystem::path& dir, const std::filesystem::path& exclude);

// Merges the FF1 files of `inputDir` into `output`: the first header line met, then the lines of the
// latest year-month of every number, sorted by number (ASCII letter case ignored), month descending,
// reading order otherwise. Each input file's encoding is found by DetectEncodingFromFile; the merged
// file is written in the first file's encoding when `outputFollowInput`, else in CP932 when
// `inputIsShiftJIS`, else in UTF-8 (with its byte-order mark). Lines kept in their own encoding keep
// their bytes. The writer's target, the merged file's name, is deleted first and never read as input,
// and its folder is made when missing; the caller commits the writer or reads it back as an
// intermediate. Throws Error with the message to show. Returns the run's account of the merge: the
// files merged, the data lines kept as their number's latest month and those of older months left out.
RunAccount MergeFF1Latest(std::u16string_view inputDir, Cp932LineWriter& output, bool inputIsShiftJIS,
                          bool outputFollowInput);

// Orders data identification numbers as the merge does: ASCII a-z as A-Z, other characters by their
// UTF-16 code units, a prefix first. Negative, zero or positive.
int CompareDataIdNoCase(std::u16string_view a, std::u16string_view b);
// The same on ASCII bytes, whose code units they are.
int CompareDataIdNoCase(std::string_view a, std::string_view b);

}  // namespace tolvik::ff1

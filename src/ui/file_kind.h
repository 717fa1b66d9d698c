#pragma once
// The kinds of path box the windows have. Each kind's file dialog starts in the folder of the last
// file chosen in a box of that kind, so the month's files are found where last month's were.

namespace tolvik::ui {

enum class FileKind {
  ClaimFile,       // the 社保 and 国保 claim files of the main window
  FfFile,          // checkup exports: the converters' input, the replace window's input
  Ff1File,         // the FF1 linkage's appended file
  DefinitionFile,  // the replace and postal-code definition files
  ListFile,        // the postal-code window's patient list, the health-checkup window's lists
  OutputFolder,    // the output folder picked in 保存先選択
};

}  // namespace tolvik::ui

#pragma once
// Files dragged onto a control the way the file manager does it: the drag enters, moves and drops,
// each as the toolkit's own event, and then what the drop asked for runs.

#include <QMimeData>
#include <QWidget>
#include <filesystem>
#include <memory>
#include <vector>

namespace tolvik::ui::test {

// The drag of local files and folders, as a file manager offers it.
std::unique_ptr<QMimeData> FileDrag(const std::vector<std::filesystem::path>& entries);

// Drags `mime` onto the middle of `target` and drops it there; false when no control took the drag
// (the drop is then not made).
bool DropOn(QWidget* target, const QMimeData& mime);

inline bool DropFiles(QWidget* target, const std::vector<std::filesystem::path>& entries) {
  return DropOn(target, *FileDrag(entries));
}

}  // namespace tolvik::ui::test

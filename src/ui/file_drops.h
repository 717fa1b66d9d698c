#pragma once
// Files dragged from the file manager onto a window. What a drop asks for is done after the drop
// has ended, so a box it shows never holds up the file manager's drag.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/run/workspace.h"
#include "ui/dialogs.h"
#include "ui/file_kind.h"

class QLineEdit;
class QWidget;

namespace tolvik::ui {

inline constexpr char16_t kDropFolder[] = u"フォルダはドロップできません。ファイルをドロップしてください。";
inline constexpr char16_t kDropSeveral[] = u"ファイルは１つずつドロップしてください。";

// The files and folders of one drop, in the drag's order.
using Dropped = std::vector<std::filesystem::path>;

// Makes `target` take drags of local files and folders; a drag that carries anything else (text, a
// web address) is left to the target's own handling. `wants` decides when the drag enters whether
// the target takes it; `take` gets the drop's entries once the drop has ended.
void AcceptDrops(QWidget* target, std::function<bool(const Dropped&)> wants, std::function<void(const Dropped&)> take);

bool HoldsFolder(const Dropped& entries);

// The warning that refuses a drop meant to be one file: a folder, or several entries.
std::optional<std::u16string> OneFileRefusal(const Dropped& entries);

// A path box that takes one dropped file: its folder is remembered for `kind` and `take` gets it.
// A folder or several files are refused with a warning and nothing changes. An error `take` throws
// ends in the error box.
void AcceptFileDrops(QLineEdit* box, Dialogs& dialogs, const Workspace& ws, FileKind kind,
                     std::function<void(const std::filesystem::path&)> take);

}  // namespace tolvik::ui

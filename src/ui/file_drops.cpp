/*
 * Turns drags of local files and folders into calls that run after the drop has ended. An event
 * filter on the target reads the paths out of the drag, asks `wants` about them on enter, move and
 * drop alike, and queues `take` for the event loop. The one-file path boxes build on this: they
 * accept any local drag, and sort out folders and multiple files only once the queued call runs.
 */
#include "ui/file_drops.h"

#include <QDir>
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QUrl>
#include <QWidget>
#include <system_error>
#include <utility>

#include "ui/last_folder.h"
#include "ui/window_look.h"

namespace tolvik::ui {

namespace {

// The local files and folders a drag carries; nullopt when it carries anything else.
std::optional<Dropped> LocalEntries(const QMimeData* mime) {
  if (!mime || !mime->hasUrls()) return std::nullopt;
  Dropped entries;
  for (const QUrl& url : mime->urls()) {
    // One entry that is not local rejects the whole drag: two files and a web link give nullopt,
    // not two paths.
    if (!url.isLocalFile()) return std::nullopt;
    entries.push_back(ToPath(U(QDir::toNativeSeparators(url.toLocalFile()))));
  }
  if (entries.empty()) return std::nullopt;
  return entries;
}

class DropFilter : public QObject {
 public:
  DropFilter(QWidget* target, std::function<bool(const Dropped&)> wants, std::function<void(const Dropped&)> take)
      : QObject(target), wants_(std::move(wants)), take_(std::move(take)) {}

  bool eventFilter(QObject*, QEvent* event) override {
    switch (event->type()) {
      case QEvent::DragEnter:
      case QEvent::DragMove: {
        // QDragEnterEvent derives from QDragMoveEvent, so this cast serves both cases.
        auto* drag = static_cast<QDragMoveEvent*>(event);
        const std::optional<Dropped> entries = LocalEntries(drag->mimeData());
        // Returning false passes the event on to the target's own handler; true would end it here.
        if (!entries) return false;
        if (wants_(*entries))
          drag->acceptProposedAction();
        else
          drag->ignore();  // the window around the target may take it
        return true;
      }
      case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        const std::optional<Dropped> entries = LocalEntries(drop->mimeData());
        if (!entries) return false;
        if (!wants_(*entries)) {
          drop->ignore();
          return true;
        }
        drop->acceptProposedAction();
        // The callback and the paths are copied into the queued call, since the drop event and its
        // data are gone when it runs. With the filter as context, the call is discarded if the
        // target is destroyed first.
        QMetaObject::invokeMethod(
            this, [take = take_, dropped = *entries] { take(dropped); }, Qt::QueuedConnection);
        return true;
      }
      default:
        return false;
    }
  }

 private:
  std::function<bool(const Dropped&)> wants_;
  std::function<void(const Dropped&)> take_;
};

}  // namespace

void AcceptDrops(QWidget* target, std::function<bool(const Dropped&)> wants, std::function<void(const Dropped&)> take) {
  target->setAcceptDrops(true);
  // The filter is a child of the target, which deletes it.
  target->installEventFilter(new DropFilter(target, std::move(wants), std::move(take)));
}

bool HoldsFolder(const Dropped& entries) {
  for (const std::filesystem::path& entry : entries) {
    // With the error_code overload an entry that cannot be examined counts as no folder instead of
    // throwing.
    std::error_code ec;
    if (std::filesystem::is_directory(entry, ec)) return true;
  }
  return false;
}

std::optional<std::u16string> OneFileRefusal(const Dropped& entries) {
  // Folders are tested first, so a folder dropped with two files gets the folder warning.
  if (HoldsFolder(entries)) return std::u16string(kDropFolder);
  if (entries.size() != 1) return std::u16string(kDropSeveral);
  return std::nullopt;
}

void AcceptFileDrops(QLineEdit* box, Dialogs& dialogs, const Workspace& ws, FileKind kind,
                     std::function<void(const std::filesystem::path&)> take) {
  // `dialogs` and `ws` are held by reference and must outlive the box.
  AcceptDrops(
      box, [](const Dropped&) { return true; },
      [box, &dialogs, &ws, kind, take = std::move(take)](const Dropped& entries) {
        QWidget* window = box->window();
        if (std::optional<std::u16string> refusal = OneFileRefusal(entries)) {
          dialogs.Warning(window, *refusal);
          return;
        }
        RememberFileFolder(ws, kind, entries.front());
        Guarded(dialogs, window, [&] { take(entries.front()); });
      });
}

}  // namespace tolvik::ui

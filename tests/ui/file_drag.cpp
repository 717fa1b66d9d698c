/*
 * Turns a list of paths into the data of a file drag, and plays such a drag on a widget by sending
 * Qt's enter, move and drop events in that order, each later one only if the one before was
 * accepted.
 */
#include "file_drag.h"

#include <QCoreApplication>
#include <QDropEvent>
#include <QList>
#include <QUrl>

#include "core/text/utf.h"

namespace tolvik::ui::test {

std::unique_ptr<QMimeData> FileDrag(const std::vector<std::filesystem::path>& entries) {
  auto mime = std::make_unique<QMimeData>();
  QList<QUrl> urls;
  QStringList names;
  for (const std::filesystem::path& entry : entries) {
    const std::u16string name = FromPath(entry);
    urls.push_back(QUrl::fromLocalFile(QString::fromStdU16String(name)));
    // The text is the URL form, file scheme included, not the bare path.
    names.push_back(urls.back().toString());
  }
  mime->setUrls(urls);
  mime->setText(names.join(QLatin1Char('\n')));  // file managers offer the names as text too
  return mime;
}

bool DropOn(QWidget* target, const QMimeData& mime) {
  const QPoint at = target->rect().center();
  QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(target, &enter);
  // A drag event starts out ignored, so accepted here means that a handler took it.
  if (!enter.isAccepted()) return false;
  QDragMoveEvent move(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(target, &move);
  if (!move.isAccepted()) return false;
  QDropEvent drop(QPointF(at), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(target, &drop);
  QCoreApplication::processEvents();  // the program takes a drop once the drop has ended
  return drop.isAccepted();
}

}  // namespace tolvik::ui::test

// SPDX-License-Identifier: MIT
#include "ui/window/profile_drop.h"

#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

#include <algorithm>

#include "core/import/definition_formats.h"

namespace zandrel {
namespace {

bool IsAcceptedFile(const QUrl& url) {
  if (!url.isLocalFile()) {
    return false;
  }
  if (FormatOfPath(url.toLocalFile().toStdString()) != nullptr) {
    return true;
  }
  const QString suffix = QFileInfo(url.toLocalFile()).suffix();
  return std::any_of(kDroppedFileSuffixes.begin(), kDroppedFileSuffixes.end(), [&suffix](const char* accepted) {
    return suffix.compare(QLatin1String(accepted), Qt::CaseInsensitive) == 0;
  });
}

}  // namespace

std::optional<DroppedFile> DroppedProfile(const QMimeData* data) {
  if (data == nullptr || !data->hasUrls()) {
    return std::nullopt;
  }
  const QList<QUrl> urls = data->urls();
  const auto first = std::find_if(urls.begin(), urls.end(), IsAcceptedFile);
  if (first == urls.end()) {
    return std::nullopt;
  }
  // From the URL's own bytes: toLocalFile() turns a name that is not UTF-8
  // into one with U+FFFD in it, which names no file.
  const QByteArray path = QByteArray::fromPercentEncoding(first->path(QUrl::FullyEncoded).toLatin1());
  return DroppedFile{path.toStdString(), static_cast<std::size_t>(urls.size() - 1)};
}

ProfileDropTarget::ProfileDropTarget(QWidget* window, std::function<void(const std::string&, std::size_t)> open)
    : QObject(window), window_(window), open_(std::move(open)) {
  window_->setAcceptDrops(true);
  window_->installEventFilter(this);
  WatchChildren();
}

void ProfileDropTarget::WatchChildren() {
  for (QWidget* child : window_->findChildren<QWidget*>()) {
    if (child->acceptDrops()) {
      child->removeEventFilter(this);
      child->installEventFilter(this);
    }
  }
}

bool ProfileDropTarget::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop) {
    return QObject::eventFilter(watched, event);
  }
  auto* drop = static_cast<QDropEvent*>(event);
  const std::optional<DroppedFile> file = DroppedProfile(drop->mimeData());
  if (!file) {
    if (drop->mimeData() != nullptr && drop->mimeData()->hasUrls()) {
      drop->ignore();  // no widget takes another file or a link, not even as text
      return true;
    }
    return QObject::eventFilter(watched, event);
  }
  drop->acceptProposedAction();
  if (type == QEvent::Drop) {
    // Opened once the drop is over: opening may ask first, in a modal box.
    QMetaObject::invokeMethod(
        this, [this, path = file->path, others = file->others] { open_(path, others); }, Qt::QueuedConnection);
  }
  return true;
}

}  // namespace zandrel

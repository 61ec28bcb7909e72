// SPDX-License-Identifier: MIT
#include "ui/window/profile_drop.h"

#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

namespace zandrel {

std::optional<QString> DroppedProfile(const QMimeData* data) {
  if (data == nullptr || !data->hasUrls()) {
    return std::nullopt;
  }
  for (const QUrl& url : data->urls()) {
    const bool profile = QFileInfo(url.toLocalFile()).suffix().compare(QStringLiteral("R20"), Qt::CaseInsensitive) == 0;
    if (url.isLocalFile() && profile) {
      return url.toLocalFile();
    }
  }
  return std::nullopt;
}

ProfileDropTarget::ProfileDropTarget(QWidget* window, std::function<void(const std::string&)> open)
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
  const std::optional<QString> path = DroppedProfile(drop->mimeData());
  if (!path) {
    return QObject::eventFilter(watched, event);
  }
  drop->acceptProposedAction();
  if (type == QEvent::Drop) {
    // Opened once the drop is over: opening may ask first, in a modal box.
    QMetaObject::invokeMethod(
        this, [this, file = path->toStdString()] { open_(file); }, Qt::QueuedConnection);
  }
  return true;
}

}  // namespace zandrel

// SPDX-License-Identifier: MIT
// Dropping a .R20 file anywhere on the window opens it. The window and each
// widget in it that takes drops of its own (the text boxes would insert the
// file's name) hand a drag that carries a profile file to the callback, once
// the drop has ended.
#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <optional>
#include <string>

class QMimeData;
class QWidget;

namespace zandrel {

// The first local file with the extension .R20 (in any case) that the data
// names.
std::optional<QString> DroppedProfile(const QMimeData* data);

class ProfileDropTarget : public QObject {
 public:
  ProfileDropTarget(QWidget* window, std::function<void(const std::string& path)> open);

  // Takes in the widgets built since the last call.
  void WatchChildren();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* window_;
  std::function<void(const std::string&)> open_;
};

}  // namespace zandrel

// SPDX-License-Identifier: MIT
// Dropping a profile file anywhere on the window opens it. The window and
// each widget in it that takes drops of its own (the text boxes would insert
// a file's name) hand a drag that carries a local file of an accepted type
// to the callback, once the drop has ended, with how many other files or
// links the drag held; a drag of any other file or link is refused there,
// so the cursor shows that it cannot be dropped. Dragged text still moves
// between text boxes.
#pragma once

#include <QObject>

#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>

class QMimeData;
class QWidget;

namespace zandrel {

// The file name suffixes, in any case, of the files a drop opens: profiles,
// and the fixture definitions of every format, which are imported.
inline constexpr std::array<const char*, 1> kDroppedFileSuffixes = {"R20"};

struct DroppedFile {
  // The file system's bytes of the name, which need not be UTF-8.
  std::string path;
  // The drag's other files and links, which are not opened.
  std::size_t others = 0;
};

// The first local file of an accepted type that the data names; nothing
// when it names none.
std::optional<DroppedFile> DroppedProfile(const QMimeData* data);

class ProfileDropTarget : public QObject {
 public:
  ProfileDropTarget(QWidget* window, std::function<void(const std::string& path, std::size_t others)> open);

  // Takes in the widgets built since the last call.
  void WatchChildren();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* window_;
  std::function<void(const std::string&, std::size_t)> open_;
};

}  // namespace zandrel

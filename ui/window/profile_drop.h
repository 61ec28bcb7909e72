// SPDX-License-Identifier: MIT
// Dropping a profile file anywhere on the window opens it: the window and
// the widgets that take drops themselves (a text box would insert the name)
// hand an accepted local file to the callback once the drop has ended, with
// how many others the drag held. Other files are refused, so the cursor
// says so; dragged text still moves between text boxes.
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

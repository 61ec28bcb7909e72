// SPDX-License-Identifier: MIT
// Step 7's library controls on Qt: the list rangeslist and the buttons
// Command3 (load), Command4 (save new), Command5 (over write) and Command7
// (delete), over the core's RangeLibrary. The list shows the library's names
// and selection; the three buttons that work on the selected table are
// disabled while none is selected.
#pragma once

#include <QObject>

#include <functional>

#include "core/ranges/range_library.h"

namespace zandrel {

class WindowControls;

class RangeLibraryPanel : public QObject {
  Q_OBJECT

 public:
  // A load changes the range table through runRangeChange, as the window runs
  // its own changes of it: one undo step, then the grid's editor and split
  // panel shown as they are now.
  using RangeChangeRunner = std::function<void(const std::function<void()>& change)>;
  RangeLibraryPanel(RangeLibrary library, const WindowControls& controls, RangeChangeRunner runRangeChange,
                    QObject* parent = nullptr);

  // The list follows the library folder again (step 7 is being shown).
  void Refresh();

 private:
  // Every user action ends with the list and buttons showing the library.
  void Run(const std::function<void()>& action);
  void Load();
  void ShowLibrary();
  void SelectionChanged();

  RangeLibrary library_;
  const WindowControls& controls_;
  RangeChangeRunner runRangeChange_;
};

}  // namespace zandrel

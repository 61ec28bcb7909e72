// SPDX-License-Identifier: MIT
// Step 7's range table (range) on the core's RangeTable: the in-cell editor
// is the text box redittext in reditframe; after every operation the split
// panel autoframe shows the core's state too. The usage picture rpict, which
// the table draws its bands on, is made here as well.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "core/ranges/band_colours.h"
#include "ui/window/grid_presenter.h"

namespace zandrel {

class RangeTable;
class UsagePicture;

class RangeGridPresenter final : public GridPresenter {
 public:
  RangeGridPresenter(const WindowControls& controls, Clock& clock, RandomSource& random);
  ~RangeGridPresenter() override;

  // The usage picture as the window's control, a child of parent.
  QWidget* MakePicture(QWidget* parent);

  RangeTable& Table() { return *rangeTable_; }
  // rclear, as at start-up.
  void Clear();
  // One band per row over what the picture shows, as after a commit of the
  // channel grid.
  void DrawChannelUsage();

  // rgo: the split with the panel's count and prefix as typed.
  void Split();
  // Command2: the panel for the current row, its count ready for typing.
  void AutoSplit();
  // The split panel's OK and X are the window's default and cancel buttons
  // while the panel is shown, and nothing while it is hidden. True when the
  // key pressed one.
  bool SplitPanelKey(const QKeyEvent& key) const;

  bool EditorShown() const override;
  void ShowState() override;

 private:
  void TakeEditorText() override;
  void ClearSelection() override;
  void RecordStep(const std::function<void()>& operation) override;
  void CommitOnCore() override;
  void CancelOnCore() override;
  bool OpenOnCore() override;
  QWidget* EditorBox() const override;
  // The numbers "from" and "to": a new one is typed in place of the old.
  bool SelectsEditorText() const override;
  void ConnectButtons() override;

  BandColours bandColours_;
  std::unique_ptr<UsagePicture> usagePicture_;
  std::unique_ptr<RangeTable> rangeTable_;
};

}  // namespace zandrel

// SPDX-License-Identifier: MIT
// Step 3's channel grid (table) on the channel editor (core/channels): the
// in-cell editor is the combo editcombo in editframe, whose field the core
// takes before every operation; after each, the preset panel and the
// channel count label dmxchannels show the core's state.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/channels/channel_editor.h"
#include "core/channels/channel_rows.h"
#include "core/checks/channel_checks.h"
#include "ui/window/grid_presenter.h"

class QComboBox;

namespace zandrel {

class ChannelGridPresenter final : public GridPresenter {
 public:
  // shown runs after every showing of the state, for what follows the grid.
  ChannelGridPresenter(const WindowControls& controls, std::function<void()> shown);
  ~ChannelGridPresenter() override;

  ChannelEditor& Editor() { return channelEditor_; }
  // The checks of the rows, following the grid.
  const ChannelChecks& Checks() const { return checks_; }
  const ChannelEditor& Editor() const { return channelEditor_; }
  // rows follow the grid's data rows from now on; they outlive the presenter.
  void MirrorRows(std::vector<ChannelRow>& rows);
  // The mirrored rows hold the grid's rows again.
  void UpdateRows() { rowMirror_->Update(); }
  // What dmxchannels shows while the grid is as start-up or the last open
  // left it, for an undo back to there.
  void SetUnchangedCount(std::string count) { unchangedCount_ = std::move(count); }

  bool EditorShown() const override { return channelEditor_.Editor().shown; }
  void ShowState() override;

 private:
  void TakeEditorText() override;
  void RecordStep(const std::function<void()>& operation) override;
  void CommitOnCore() override { channelEditor_.CommitCellEdit(); }
  void CancelOnCore() override { channelEditor_.CancelCellEdit(); }
  bool OpenOnCore() override;
  QWidget* EditorBox() const override;
  std::vector<QObject*> KeyWatched() const override;
  bool EditorKey(const QObject* watched, const QKeyEvent& key) override;
  void BeforeFollow() override;
  QString CellTip(int row, int col) const override;

  QComboBox* Combo() const;

  ChannelEditor channelEditor_;
  ChannelChecks checks_;
  std::unique_ptr<ChannelRowMirror> rowMirror_;
  std::string unchangedCount_;
  std::function<void()> shown_;
};

}  // namespace zandrel

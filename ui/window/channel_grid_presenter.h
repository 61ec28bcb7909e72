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

#include "core/profile/channel_row.h"
#include "ui/window/grid_presenter.h"

class QComboBox;

namespace zandrel {

class ChannelChecks;
class ChannelEditor;
class ChannelRowMirror;

class ChannelGridPresenter final : public GridPresenter {
 public:
  // shown runs after every showing of the state, for what follows the grid.
  ChannelGridPresenter(const WindowControls& controls, std::function<void()> shown);
  ~ChannelGridPresenter() override;

  // The grid as at start-up, and as an opened profile's rows make it.
  void Startup();
  void ReplaceRows(const std::vector<ChannelRow>& rows);
  // Whether the grid changed since start-up or the last open, undo aside.
  bool Changed() const;
  // Runs at the end of every commit of an edit.
  void SetCommitHook(std::function<void()> hook);
  // The checks of the rows, following the grid.
  const ChannelChecks& Checks() const { return *checks_; }
  // rows follow the grid's data rows from now on; they outlive the presenter.
  void MirrorRows(std::vector<ChannelRow>& rows);
  // The mirrored rows hold the grid's rows again.
  void UpdateRows();
  // What dmxchannels shows while the grid is as start-up or the last open
  // left it, for an undo back to there.
  void SetUnchangedCount(std::string count) { unchangedCount_ = std::move(count); }

  // Esc closes the preset panel while it is shown; true when it did.
  bool PresetPanelKey(const QKeyEvent& key);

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
  std::vector<QObject*> KeyWatched() const override;
  void ConnectButtons() override;
  bool EditorKey(const QObject* watched, const QKeyEvent& key) override;
  QString CellTip(int row, int col) const override;

  QComboBox* Combo() const;

  std::unique_ptr<ChannelEditor> channelEditor_;
  std::unique_ptr<ChannelChecks> checks_;
  std::unique_ptr<ChannelRowMirror> rowMirror_;
  std::string unchangedCount_;
  std::function<void()> shown_;
};

}  // namespace zandrel

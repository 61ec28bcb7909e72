// SPDX-License-Identifier: MIT
// The wizard's one window. It is built from the layout table
// (ui/layout), shows one of its seven pages at a time and turns every
// control event into an operation on the core: the navigation rules and
// opening (core/steps), the channel editor (channels), the range table and
// its library (ranges), the profile writer and reader (profile). Undo of the
// grids is GridUndo's, Step 7's library controls RangeLibraryPanel's. It
// keeps no rules of its own; what it holds beside the controls is the
// WizardState. To show itself quickly it builds the first page before its
// first paint and the other pages right after, or as soon as one of their
// controls is asked for.
#pragma once

#include <QWidget>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "core/channels/channel_editor.h"
#include "core/channels/channel_rows.h"
#include "core/checks/page_complaints.h"
#include "core/grid/text_grid.h"
#include "core/ports/file_input.h"
#include "core/ports/file_output.h"
#include "core/ports/open_dialog.h"
#include "core/ports/ports.h"
#include "core/ports/range_table_store.h"
#include "core/ports/save_dialog.h"
#include "core/ports/settings.h"
#include "core/ports/text_input_dialog.h"
#include "core/profile/fixture_profile.h"
#include "core/ranges/band_colours.h"
#include "core/ranges/range_table.h"
#include "core/steps/wizard_steps.h"
#include "ui/layout/window_builder.h"

namespace zandrel {

class CellOverlay;
class GridUndo;
class GridWidget;
class ProfileDropTarget;
class RangeLibraryPanel;
class UsagePicture;

// What the window needs from outside the process.
struct WizardPorts {
  SaveFileDialog& browse;
  MessageBoxes& messages;
  Clock& clock;
  FileOutput& files;
  RandomSource& random;
  FileOpenDialog& openDialog;
  FileInput& fileInput;
  Settings& settings;
  RangeTableStore& rangeTables;
  // Asks for the name of a range table to save.
  TextInputDialog& textInput;
  // Ends the program at once, after a Yes to the quit question.
  std::function<void()> endProgram;
};

class MainWindow : public QWidget {
  Q_OBJECT

 public:
  explicit MainWindow(WizardPorts ports, QWidget* parent = nullptr);
  ~MainWindow() override;

  const WizardState& State() const { return state_; }
  // Every control; asking for one of a page not built yet builds it first.
  const WindowControls& Controls() const { return controls_; }

  // The values of the window as the writer takes them; the channel rows are
  // kept as the grid changes, the other values are read now.
  const FixtureProfile& CaptureProfile();

  // Opens the profile at path (UTF-8) as Ctrl+O and a drop do, and as the
  // command line's FILE: fills every page as if typed and shows Step 1,
  // after asking when the window holds entered data. False, with the window
  // unchanged, when the file could not be opened or the user said No.
  bool OpenProfile(const std::string& path);

 protected:
  bool event(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* BuildControl(const ControlSpec& design, QWidget* parent);
  // Builds the pages after the first one and starts them up; run once, by
  // the controls, when first needed.
  void CompleteWindow();
  void ConnectFirstPage();
  void ConnectOtherPages();
  void ConnectCheckedFields(int page, std::initializer_list<ControlName> names);
  void OnClick(ControlName name, const std::function<void()>& handler, int index = kNotInArray);

  // Navigation
  void Load();
  void ShowStep();
  void ApplyButtons(const NavigationButtons& buttons);
  void NextsClick();
  void PreviousClick();
  void UpdateNextOrFinish();
  void CancelClick();
  bool QueryUnload();
  void FinishedClick();
  void KindToggled(FixtureKind kind, bool checked);
  bool AnyKindSelected() const;
  FixtureKind SelectedKind() const;

  // Checks: every checked page's error label shows what its checks say now.
  void ShowComplaints();
  void PageChanged(int page);

  // Channel grid: an operation takes the editor's field from the combo first
  // and shows the editor, the preset panel and the channel count after it.
  void TakeCellEditorField();
  void ChannelOperation(const std::function<void()>& operation);
  void CommitCellEdit();
  void OpenCellEditor();
  void CancelCellEdit();
  void ShowChannelEditor();

  // Opening a profile (profile_opening.cpp).
  void OpenProfileDialog();
  bool HoldsEnteredData();
  void FillPages(const FixtureProfile& profile);
  void ShowKind(const FixtureProfile& profile);

  // Range table: likewise with the range editor's text and the split panel.
  void RangeOperation(const std::function<void()>& operation);
  void CommitRangeEdit();
  void OpenRangeEditor();
  void CancelRangeEdit();
  void ShowRangeState();
  bool SplitPanelKey(const QKeyEvent* key);
  bool EditorKey(const QObject* watched, const QKeyEvent* key);

  // Undo and redo: every channel and range operation is one step.
  void CommitOpenEditors();
  void FollowStep(GridWidget& view);

  WizardPorts ports_;
  WizardState state_;
  bool completionPosted_ = false;
  std::vector<bool> checkedPages_ = std::vector<bool>(kPageCount, false);
  TextGrid channelGrid_;
  TextGrid rangeGrid_;
  BandColours bandColours_;
  ChannelEditor channels_;
  FixtureProfile captured_;
  ChannelRowMirror capturedRows_{channelGrid_, captured_.channels};
  // The grid views come with their page and the picture before it, as the
  // range table draws on it. Owned here and declared after what they read,
  // so they go before it.
  std::unique_ptr<GridWidget> table_;
  std::unique_ptr<GridWidget> range_;
  std::unique_ptr<UsagePicture> rpict_;
  RangeTable ranges_;
  GridUndo* undo_ = nullptr;
  // The channel grid's revision the shown complaints were checked at.
  std::uint64_t checkedRevision_ = 0;
  std::unique_ptr<CellOverlay> cellOverlay_;
  std::unique_ptr<CellOverlay> rangeOverlay_;
  WindowControls controls_;
  std::unique_ptr<RangeLibraryPanel> library_;
  ProfileDropTarget* drops_ = nullptr;
  // What the pages were last filled with: at start-up, from a file opened,
  // or the profile last written.
  FixtureProfile filled_;
  // What dmxchannels shows while the grid is as start-up or the last open
  // left it, for an undo back to there.
  std::string unchangedCount_;
};

}  // namespace zandrel

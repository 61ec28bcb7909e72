// The wizard's one window. It is built from the layout table
// (ui/layout), shows one of its seven pages at a time and turns every
// control event into an operation on the core: the navigation rules
// (core/steps), the channel editor (channels), the range table (ranges) and
// the profile writer (profile). It keeps no rules of its own; what it holds
// beside the controls is the WizardState. To show itself quickly it builds
// the first page before its first paint and the other pages right after.
#pragma once

#include <QWidget>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

#include "core/channels/channel_editor.h"
#include "core/channels/channel_rows.h"
#include "core/checks/page_complaints.h"
#include "core/ports/ports.h"
#include "core/grid/text_grid.h"
#include "core/ports/file_output.h"
#include "core/profile/fixture_profile.h"
#include "core/ports/save_dialog.h"
#include "core/ranges/band_colours.h"
#include "core/ranges/range_table.h"
#include "ui/layout/window_builder.h"
#include "core/steps/wizard_steps.h"

namespace zandrel {

class CellOverlay;
class GridWidget;
class UsagePicture;

// What the window needs from outside the process.
struct WizardPorts {
  SaveFileDialog& browse;
  MessageBoxes& messages;
  Clock& clock;
  FileOutput& files;
  RandomSource& random;
  // Ends the program at once, after a Yes to the quit question.
  std::function<void()> endProgram;
};

class MainWindow : public QWidget {
  Q_OBJECT

 public:
  explicit MainWindow(WizardPorts ports, QWidget* parent = nullptr);
  ~MainWindow() override;

  const WizardState& State() const { return state_; }
  // Every control; pages not built yet are built first.
  const WindowControls& Controls();

  // The values of the window as the writer takes them; the channel rows are
  // kept as the grid changes, the other values are read now.
  const FixtureProfile& CaptureProfile();

 protected:
  bool event(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* BuildControl(const ControlSpec& design, QWidget* parent);
  // Builds the pages after the first one and starts them up, once.
  void CompleteWindow();
  void ConnectFirstPage();
  void ConnectOtherPages();
  void ConnectCheckedFields(int page, std::initializer_list<const char*> names);
  void OnClick(const char* name, const std::function<void()>& handler, int index = kNotInArray);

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

  // Range table: likewise with the range editor's text and the split panel.
  void RangeOperation(const std::function<void()>& operation);
  void CommitRangeEdit();
  void OpenRangeEditor();
  void CancelRangeEdit();
  void ShowRangeState();
  bool SplitPanelKey(const QKeyEvent* key);
  bool EditorKey(const QObject* watched, const QKeyEvent* key);

  WizardPorts ports_;
  WizardState state_;
  bool complete_ = false;
  bool completionPosted_ = false;
  std::vector<bool> checkedPages_ = std::vector<bool>(kPageCount, false);
  TextGrid channelGrid_;
  TextGrid rangeGrid_;
  FixtureProfile captured_;
  ChannelRowMirror capturedRows_{channelGrid_, captured_.channels};
  GridWidget* table_ = nullptr;
  GridWidget* range_ = nullptr;
  UsagePicture* rpict_ = nullptr;
  // The channel grid's revision the shown complaints were checked at.
  std::uint64_t checkedRevision_ = 0;
  std::unique_ptr<CellOverlay> cellOverlay_;
  std::unique_ptr<CellOverlay> rangeOverlay_;
  WindowControls controls_;
  std::unique_ptr<BandColours> bandColours_;
  std::unique_ptr<ChannelEditor> channels_;
  std::unique_ptr<RangeTable> ranges_;
};

}  // namespace zandrel

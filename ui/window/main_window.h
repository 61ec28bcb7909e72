// SPDX-License-Identifier: MIT
// The wizard's one window, a mediator between its parts: WindowPages builds
// the pages from the layout table, WindowWiring wires them; each grid has
// its presenter (editor, keys, undo steps); ComplaintLabels has the red
// labels, RangeLibraryPanel Step 7's library. The window follows the rules
// of core/steps, moves the fields (field_controls.h) and writes the profile;
// it keeps no rules of its own, only the WizardState.
#pragma once

#include <QWidget>

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/profile/fixture_profile.h"
#include "core/steps/saving.h"
#include "core/steps/wizard_steps.h"
#include "ui/layout/window_builder.h"
#include "ui/window/wizard_ports.h"

class QLabel;

namespace zandrel {

class ChannelGridPresenter;
class ComplaintLabels;
class GridPresenter;
class GridHistory;
class ProfileDropTarget;
class RangeGridPresenter;
class RangeLibraryPanel;
class WindowPages;
class WindowWiring;
struct FixtureImportPorts;
struct ImportForPages;
struct WindowHandlers;

class MainWindow : public QWidget {
  Q_OBJECT

 public:
  explicit MainWindow(WizardPorts ports, QWidget* parent = nullptr);
  ~MainWindow() override;

  const WizardState& State() const { return state_; }
  // Every control; asking for one of a page not built yet builds it first.
  const WindowControls& Controls() const { return controls_; }

  // The values of the window as the writer takes them; the channel rows are
  // copied again if the grid changed since, the other values are read now.
  const FixtureProfile& CaptureProfile();

  // Opens the profile at path (UTF-8) as Ctrl+O and a drop do, and as the
  // command line's FILE: fills every page as if typed and shows Step 1,
  // after asking when the window holds entered data. False, with the window
  // unchanged, when the file could not be opened or the user said No.
  bool OpenProfile(const std::string& path);
  // Imports a fixture definition of any format at path as a drop and the
  // command line's FILE do, asking for the mode when it has several; the
  // pages are filled as when opening. False, with the window unchanged, when nothing
  // was imported.
  bool ImportDefinition(const std::string& path);
  // The file of a drop or of the command line: a definition is imported, any
  // other file opened as a profile.
  bool OpenOrImport(const std::string& path);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  // The grids and the usage picture, for the window builder.
  QWidget* MakeGridControl(const ControlSpec& design, QWidget* parent);
  WindowHandlers Handlers();
  std::array<GridPresenter*, 2> GridPresenters() const;
  // Once every page is built.
  void StartOtherPages();
  // The window's size and place kept in the settings between runs.
  void TakeRememberedPlace();
  void RememberPlace();

  // Navigation
  void Load();
  void ShowStep();
  void ApplyButtons(const NavigationButtons& buttons);
  // A navigation button's click from the keyboard, while it may be pressed.
  void PressButton(ControlName name);
  void NextsClick();
  void PreviousClick();
  void UpdateNextOrFinish();
  bool QueryUnload();

  // Saving: true when the profile was written. Save As is "Finished!" and
  // Ctrl+Shift+S, with the dialog; SaveToFile is Ctrl+S and the quit
  // question's Save, to the file the profile came from or was last saved to.
  bool SaveAs();
  bool SaveToFile();
  using SaveRule = SaveOutcome (*)(const FixtureProfile&, const std::vector<Complaint>&, const ProfileWriterPorts&,
                                   std::string&, ProfileFile&);
  bool Save(SaveRule rule);
  void PlaceStatusLine();
  // The title names the file at path (none when empty) and marks unsaved work.
  void ShowFile(const std::string& path);
  void ShowUnsavedWork();
  void KindToggled(FixtureKind kind, bool checked);

  // The profile's values but the channel rows, which may be older.
  FixtureProfile& CaptureFieldValues();

  // Checks: every checked page's error label shows what its checks say now.
  void ShowComplaints();
  void PageChanged(int page);
  // After the channel grid's state is shown: a changed grid is checked.
  void ChannelsShown();

  // Opening a profile (main_window_opening.cpp).
  void OpenProfileDialog();
  bool HoldsEnteredData();
  void FillPages(const FixtureProfile& profile);
  // Importing a fixture definition (main_window_import.cpp).
  void ImportFromLibraryDialog();
  bool ShowImported(const ImportForPages& importing);
  // Step 1's line of what the last import left to look at, as it stands now.
  void ShowImportAttention();
  FixtureImportPorts ImportPorts();

  // For an undo or redo: the history of the grid on the page shown, after
  // its open in-cell editor is committed, as a click on the grid would, so
  // that the edit is a step of its own; nullptr on a page without a grid.
  GridHistory* ShownGridHistory();
  // Undo stops at what the grids hold now.
  void ClearGridHistories();

  WizardPorts ports_;
  WizardState state_;
  WindowControls controls_;
  // The channel rows follow the grid; the other fields are read when captured.
  FixtureProfile captured_;
  std::unique_ptr<ChannelGridPresenter> channelPresenter_;
  std::unique_ptr<RangeGridPresenter> rangePresenter_;
  std::unique_ptr<ComplaintLabels> complaints_;
  std::unique_ptr<WindowWiring> wiring_;
  std::unique_ptr<WindowPages> pages_;
  std::unique_ptr<RangeLibraryPanel> library_;
  ProfileDropTarget* drops_ = nullptr;  // a child of the window
  // What the pages were last filled with: at start-up, from a file opened,
  // or the profile last written.
  FixtureProfile filled_;
  // The file the profile was opened from or last saved to since; empty for
  // a profile begun in the window.
  std::string profileFile_;
  // The notes of the import the pages were last filled by; none once a
  // profile is opened.
  std::optional<std::vector<std::string>> importNotes_;
  // Where Ctrl+S writes; set by opening and by every save.
  ProfileFile saveTarget_;
  // What the controls stand on, inside the window's scroll area.
  QWidget* canvas_ = nullptr;
  // Says what a save without a box to dismiss did; a child of the canvas.
  QLabel* statusLine_ = nullptr;
};

}  // namespace zandrel

// SPDX-License-Identifier: MIT
// What the window does with either grid, over the grid's core editor: the
// view, the in-cell editor kept on its cell (opened by a double click, Enter,
// F2 or a typed key, as in a spreadsheet; committed by a click on the grid or
// Enter, abandoned by Esc), Delete, and every operation as one undo step.
// ChannelGridPresenter and RangeGridPresenter fill in the hooks, which run:
//   MakeView:       CellTip whenever the view asks for a tooltip
//   Connect:        KeyWatched, ConnectButtons
//   Operation:      TakeEditorText, RecordStep (the operation), ShowState
//   CommitEdit:     Operation with CommitOnCore
//   OpenEditor:     OpenOnCore, then EditorBox and SelectsEditorText
//   CancelEdit:     CancelOnCore, ShowState
//   ShowLine:       EditorShown, CommitEdit if it is
//   keys:           EditorKey for KeyWatched widgets; ClearSelection on Delete
//   undo and redo:  FollowStep, which runs ShowState
#pragma once

#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ui/layout/layout_table.h"
#include "ui/window/grid_undo.h"

class QKeyEvent;

namespace zandrel {

class CellOverlay;
class GridWidget;
class TextGrid;
class WindowControls;

class GridPresenter : public QObject {
 public:
  ~GridPresenter() override;
  GridPresenter(const GridPresenter&) = delete;
  GridPresenter& operator=(const GridPresenter&) = delete;

  // The grid's view as the window's control, a child of parent.
  QWidget* MakeView(QWidget* parent);
  GridWidget& View() const { return *view_; }
  ControlName ViewName() const { return viewName_; }
  // The index of the page the grid lies on.
  int Page() const { return PageOfControl(viewName_.View()); }
  // The grid's own undo steps.
  GridHistory& History() { return history_; }
  const TextGrid& Grid() const { return *grid_; }
  // Counts every change of the grid's cells and rows.
  std::uint64_t GridRevision() const;

  // Once the grid's page is built: the view's clicks and keys, the editor's
  // keys, the page's buttons. Enter and Esc on the view itself go to
  // takeViewKey first, which returns whether it used them.
  void Connect(std::function<bool(const QKeyEvent& key)> takeViewKey);

  // Takes the editor's text as typed, runs the core's operation as one undo
  // step and shows the state after it.
  void Operation(const std::function<void()>& operation);
  void CommitEdit();
  // With typed, the editor's text starts as that key typed into an empty
  // box; without, as the cell's text.
  void OpenEditor(const std::optional<QString>& typed = std::nullopt);
  void CancelEdit();
  // Makes row the current row, in the current column, and brings it into
  // view with the focus on the grid; an open edit is committed first, as a
  // click on the grid would.
  void ShowLine(int row);
  virtual bool EditorShown() const = 0;
  // The editor and the page's panels show what the core holds now.
  virtual void ShowState() = 0;

 protected:
  GridPresenter(ControlName viewName, ControlName editorFrame, const WindowControls& controls);

  const WindowControls& Controls() const { return controls_; }
  // For the core editor, which the grid outlives.
  TextGrid& EditedGrid() { return *grid_; }

  // A button whose click runs an operation of the grid's core editor.
  template <class Core>
  struct OperationButton {
    ControlName name;
    void (Core::*run)();
  };
  // Each button's click runs its operation as one step of the grid.
  template <class Core>
  void OnOperations(Core& core, std::initializer_list<OperationButton<Core>> buttons) {
    for (const OperationButton<Core>& button : buttons) {
      OnClick(button.name, [this, &core, run = button.run] { Operation([&core, run] { (core.*run)(); }); });
    }
  }
  void OnClick(ControlName name, const std::function<void()>& handler, int index = kNotInArray);

  // After each undo and redo of a step: the state shown again and the
  // changed row's current cell in view.
  void FollowStep();
  // The frame, tagged with tag, over the cell the editor edits.
  void ShowEditorFrame(int tag, bool shown, const std::string& caption, int row, int col);
  // A key in one of KeyWatched; by default as in the editor's box.
  virtual bool EditorKey(const QObject* /*watched*/, const QKeyEvent& key) { return BoxKey(key); }
  // Enter commits the edit, Esc abandons it; either gives the grid the focus.
  bool BoxKey(const QKeyEvent& key);

 private:
  // A character key on the grid: Esc does nothing there, Enter edits the
  // cell's text, Backspace and any other key begin a new one.
  void CharacterKey(char16_t code);
  // What each grid does on its core editor.
  virtual void TakeEditorText() = 0;
  // Delete on the grid, as one operation.
  virtual void ClearSelection() = 0;
  virtual void RecordStep(const std::function<void()>& operation) = 0;
  virtual void CommitOnCore() = 0;
  virtual void CancelOnCore() = 0;
  // Opens the core's editor over the current cell and shows it; true when
  // the editor's box should take the focus.
  virtual bool OpenOnCore() = 0;
  // The box typed into, which takes the focus when the editor opens.
  virtual QWidget* EditorBox() const = 0;
  // The widgets whose keys EditorKey sees; by default the editor's box.
  virtual std::vector<QObject*> KeyWatched() const;
  // Whether the editor opens with its text selected, so typing replaces it;
  // otherwise the cursor stands at its end.
  virtual bool SelectsEditorText() const { return false; }
  virtual void ConnectButtons() = 0;
  // A note on a cell for its tooltip; none unless a grid has its own.
  virtual QString CellTip(int /*row*/, int /*col*/) const { return {}; }

  bool ViewKey(const QKeyEvent& key);
  bool eventFilter(QObject* watched, QEvent* event) override;

  ControlName viewName_;
  ControlName editorFrame_;
  const WindowControls& controls_;
  GridHistory history_;
  std::unique_ptr<TextGrid> grid_;
  // Owned here, as a child of its page too, and so gone before the grid.
  std::unique_ptr<GridWidget> view_;
  std::unique_ptr<CellOverlay> overlay_;
  std::function<bool(const QKeyEvent&)> takeViewKey_;
};

bool IsEnterKey(const QKeyEvent& key);

}  // namespace zandrel

// SPDX-License-Identifier: MIT
// Undo and redo of the grids on Qt's undo framework: each grid's GridHistory
// holds one command per recorded operation, the core's step, and keeps the
// last kUndoSteps. GridUndo owns the keys (Ctrl+Z; Ctrl+Shift+Z, Ctrl+Y) for
// the grid of the page shown, except while a text box or in-cell editor has
// the focus, as those undo their own typing.
#pragma once

#include <QObject>
#include <QUndoCommand>
#include <QUndoStack>

#include <functional>
#include <optional>
#include <utility>

class QWidget;

namespace zandrel {

// A split of the range table into 256 ranges copies every row; a few hundred
// such steps stay within some tens of megabytes.
inline constexpr int kUndoSteps = 200;

class GridHistory {
 public:
  GridHistory() { stack_.setUndoLimit(kUndoSteps); }

  // Runs action and keeps what it did to editor's grid as one step, if it
  // changed anything; followStep runs after each undo and redo of the step.
  // Editor is a core editor with BeginUndoStep, EndUndoStep, Undo and Redo.
  template <class Editor>
  void Record(Editor& editor, const std::function<void()>& action, std::function<void()> followStep);

  void Undo() { stack_.undo(); }
  void Redo() { stack_.redo(); }
  // Forgets every step: undo stops at what the grid holds now.
  void Clear() { stack_.clear(); }
  // Steps kept to undo.
  int UndoCount() const { return stack_.index(); }

 private:
  template <class Editor>
  class StepCommand;

  QUndoStack stack_;
};

class GridUndo : public QObject {
  Q_OBJECT

 public:
  // The keys work on window, on the history shownHistory gives: the grid's
  // of the page shown, or nullptr. The window commits that grid's open
  // in-cell editor there, as a step of its own, before the undo or redo.
  GridUndo(QWidget& window, std::function<GridHistory*()> shownHistory);

 private:
  void Undo();
  void Redo();

  std::function<GridHistory*()> shownHistory_;
};

template <class Editor>
class GridHistory::StepCommand : public QUndoCommand {
 public:
  StepCommand(Editor& editor, typename Editor::UndoStep step, std::function<void()> followStep)
      : editor_(editor), step_(std::move(step)), followStep_(std::move(followStep)) {}

  void undo() override {
    editor_.Undo(step_);
    followStep_();
  }

  // The first call comes from the push, after the action has already run.
  void redo() override {
    if (pushed_) {
      editor_.Redo(step_);
      followStep_();
    }
    pushed_ = true;
  }

 private:
  Editor& editor_;
  typename Editor::UndoStep step_;
  std::function<void()> followStep_;
  bool pushed_ = false;
};

template <class Editor>
void GridHistory::Record(Editor& editor, const std::function<void()>& action, std::function<void()> followStep) {
  editor.BeginUndoStep();
  action();
  if (std::optional<typename Editor::UndoStep> step = editor.EndUndoStep()) {
    stack_.push(new StepCommand<Editor>(editor, std::move(*step), std::move(followStep)));
  }
}

}  // namespace zandrel

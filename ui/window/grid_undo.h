// SPDX-License-Identifier: MIT
// Undo and redo of the two grids, on Qt's undo framework. Each operation the
// window records becomes one command on one stack, holding the step that the
// core recorded for it; the core takes the step back and does it again. The
// keys are the desktop's: Ctrl+Z undoes, Ctrl+Shift+Z and Ctrl+Y redo, in the
// whole window except while a text box or an in-cell editor has the focus,
// as those keep their own undo of the typing.
#pragma once

#include <QObject>
#include <QUndoCommand>
#include <QUndoStack>

#include <functional>
#include <optional>
#include <utility>

class QWidget;

namespace zandrel {

class GridUndo : public QObject {
  Q_OBJECT

 public:
  // The keys work on window. Before every undo or redo, beforeStep runs;
  // the window commits an open in-cell editor there, which may be a step of
  // its own.
  GridUndo(QWidget& window, std::function<void()> beforeStep);

  // Runs action and keeps what it did to editor's grid as one step, if it
  // changed anything; followStep runs after each undo and redo of the step.
  // Editor is a core editor with BeginUndoStep, EndUndoStep, Undo and Redo.
  template <class Editor>
  void Record(Editor& editor, const std::function<void()>& action, std::function<void()> followStep);

  // Forgets every step: undo stops at what the grids hold now.
  void ClearHistory() { stack_.clear(); }

 private:
  template <class Editor>
  class StepCommand;

  void Undo();
  void Redo();

  QUndoStack stack_;
  std::function<void()> beforeStep_;
};

template <class Editor>
class GridUndo::StepCommand : public QUndoCommand {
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
void GridUndo::Record(Editor& editor, const std::function<void()>& action, std::function<void()> followStep) {
  editor.BeginUndoStep();
  action();
  if (std::optional<typename Editor::UndoStep> step = editor.EndUndoStep()) {
    stack_.push(new StepCommand<Editor>(editor, std::move(*step), std::move(followStep)));
  }
}

}  // namespace zandrel

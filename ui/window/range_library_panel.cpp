// SPDX-License-Identifier: MIT
#include "ui/window/range_library_panel.h"

#include <QAbstractButton>
#include <QListWidget>
#include <QSignalBlocker>

#include "ui/layout/window_builder.h"

namespace zandrel {
namespace {

// Keeps the list and its buttons in step with the core's range library. A button click or
// double-click goes through Run, which acts on the library and then redraws from it; a load also
// passes through runRangeChange_, because it alters the range table. Selection travels the other
// way: SelectionChanged writes the list's row into the library before the redraw.
constexpr ControlName kList = "rangeslist";
constexpr ControlName kLoad = "Command3";
constexpr ControlName kSaveNew = "Command4";
constexpr ControlName kOverwrite = "Command5";
constexpr ControlName kDelete = "Command7";

}  // namespace

RangeLibraryPanel::RangeLibraryPanel(RangeLibrary library, const WindowControls& controls,
                                     RangeChangeRunner runRangeChange, QObject* parent)
    : QObject(parent), library_(std::move(library)), controls_(controls), runRangeChange_(std::move(runRangeChange)) {
  auto* list = controls_.Get<QListWidget>(kList);
  connect(list, &QListWidget::itemSelectionChanged, this, [this] { SelectionChanged(); });
  connect(list, &QListWidget::itemDoubleClicked, this, [this] {
    SelectionChanged();
    Run([this] { Load(); });
  });
  const std::pair<ControlName, std::function<void()>> buttons[] = {
      {kLoad, [this] { Load(); }},
      {kSaveNew, [this] { library_.SaveNew(); }},
      {kOverwrite, [this] { library_.Overwrite(); }},
      {kDelete, [this] { library_.Delete(); }},
  };
  for (const auto& [button, action] : buttons) {
    // The init-capture makes a copy of the function: the array ends with the constructor, and
    // C++17 does not let a lambda capture a structured binding by its plain name.
    connect(controls_.Get<QAbstractButton>(button), &QAbstractButton::clicked, this,
            [this, action = action] { Run(action); });
  }
  ShowLibrary();
}

void RangeLibraryPanel::Refresh() {
  Run([this] { library_.Refresh(); });
}

void RangeLibraryPanel::Run(const std::function<void()>& action) {
  action();
  ShowLibrary();
}

void RangeLibraryPanel::Load() {
  runRangeChange_([this] { library_.Load(); });
}

void RangeLibraryPanel::SelectionChanged() {
  const auto* list = controls_.Get<QListWidget>(kList);
  const QList<QListWidgetItem*> selected = list->selectedItems();
  library_.Select(selected.isEmpty() ? kNoSelection : list->row(selected.constFirst()));
  ShowLibrary();
}

void RangeLibraryPanel::ShowLibrary() {
  auto* list = controls_.Get<QListWidget>(kList);
  // Clearing, refilling and selecting below would emit itemSelectionChanged, and SelectionChanged
  // would then write a half-built selection into the library and come back here.
  const QSignalBlocker quiet(list);
  QStringList names;
  for (const std::string& name : library_.Names()) {
    names.append(QString::fromStdString(name));
  }
  // Rows are rebuilt only if the names differ, so a mere change of selection does not delete the
  // item being clicked. With 2 rows against 3 names, same starts false and the loop is skipped.
  bool same = list->count() == names.size();
  for (int row = 0; same && row < list->count(); ++row) {
    same = list->item(row)->text() == names.at(row);
  }
  if (!same) {
    list->clear();
    list->addItems(names);
  }
  list->clearSelection();
  if (library_.HasSelection()) {
    list->setCurrentRow(library_.Selected(), QItemSelectionModel::ClearAndSelect);
  }
  for (const ControlName button : {kLoad, kOverwrite, kDelete}) {
    controls_.Find(button)->setEnabled(library_.HasSelection());
  }
}

}  // namespace zandrel

// SPDX-License-Identifier: MIT
#include "ui/platform/qt_fixture_import_dialog.h"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <array>

#include "core/common/window_caption.h"

namespace zandrel {
namespace {

// Runs the two modal dialogs in which a fixture definition's mode is chosen. In the library dialog
// control runs downwards: the search text refills the list, the list's row refills the mode box,
// and the mode box redraws the preview, with each step reading the current state of the widgets
// above it. List items carry an index into the browser's entries instead of a copy, so the list
// has to be refilled whenever those entries change. The result is read from the widgets after exec
// returns, while the dialog object still exists.
constexpr int kEntryRole = Qt::UserRole;

QString Text(const std::string& text) { return QString::fromStdString(text); }

// Modes that share a channel count show it once, in the order the counts first occur: modes of 8,
// 16 and 8 channels end in "(8, 16 ch)".
QString EntryText(const LibraryEntry& entry) {
  QStringList counts;
  for (const LibraryMode& mode : entry.modes) {
    counts.append(QString::number(mode.channels));
  }
  counts.removeDuplicates();
  return Text(entry.manufacturer) + QStringLiteral(" \u2013 ") + Text(entry.model) + QStringLiteral("  (") +
         counts.join(QStringLiteral(", ")) + QStringLiteral(" ch)");
}

// The mode box's entries; the choice of the one shown stays in options.
class ModeBox {
 public:
  explicit ModeBox(QWidget* parent) : box_(new QComboBox(parent)) {
    box_->setObjectName(QString::fromLatin1(kLibraryModeName));
    // Named for what it chooses, not by the mode it shows.
    box_->setAccessibleName(QStringLiteral("Mode"));
  }

  QComboBox* Widget() const { return box_; }

  // Keeps the box's items and options_ parallel, item i standing for options_[i], which is what
  // lets Choice index options_ by the box's current row.
  void Fill(std::vector<ModeOption> options) {
    // Emptying the box and adding its first item would each emit currentIndexChanged in the middle
    // of the refill. As the signals are blocked, a caller has to redraw the preview itself
    // afterwards.
    const QSignalBlocker quiet(box_);
    box_->clear();
    options_ = std::move(options);
    for (const ModeOption& option : options_) {
      box_->addItem(Text(option.text));
    }
  }

  // An empty box has index -1 and so gives no choice; a filled one starts at its first mode.
  std::optional<ModeChoice> Choice() const {
    const int index = box_->currentIndex();
    return index < 0 ? std::nullopt : std::optional(options_[static_cast<std::size_t>(index)].choice);
  }

 private:
  QComboBox* box_;
  std::vector<ModeOption> options_;
};

// The rows the desk will get of a mode, and its notes below them.
class ModePreviewPane {
 public:
  explicit ModePreviewPane(QWidget* parent) {
    static constexpr std::array kHeaders = {"DMX", "Label", "Attribute", "Key/wheel", "16-bit"};
    table_ = new QTableWidget(0, static_cast<int>(kHeaders.size()), parent);
    table_->setObjectName(QString::fromLatin1(kModePreviewName));
    table_->setAccessibleName(QStringLiteral("Rows the desk will get"));
    QStringList headers;
    for (const char* header : kHeaders) {
      headers.append(QString::fromLatin1(header));
    }
    table_->setHorizontalHeaderLabels(headers);
    table_->verticalHeader()->hide();
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionMode(QAbstractItemView::NoSelection);
    // Tab moves on to the dialog's next widget instead of stepping through the cells.
    table_->setTabKeyNavigation(false);
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Column 2, the attribute, takes the width the others leave. This has to follow the line
    // above, which sets the resize mode of all columns at once.
    table_->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 6);
    table_->setMinimumHeight(160);
    notes_ = new QLabel(parent);
    notes_->setObjectName(QString::fromLatin1(kModeNotesName));
    // Notes are shown literally; by default a QLabel guesses whether its text is markup.
    notes_->setTextFormat(Qt::PlainText);
    notes_->setWordWrap(true);
  }

  void AddTo(QBoxLayout& layout) const {
    layout.addWidget(table_, 1);
    layout.addWidget(notes_);
  }

  // Redraws the table in place: setRowCount drops rows beyond the new count, and setItem gives
  // each new item to the table, which deletes the one it replaces.
  void Show(const ModePreview& preview) {
    table_->setRowCount(static_cast<int>(preview.rows.size()));
    for (int row = 0; row < table_->rowCount(); ++row) {
      const PreviewRow& shown = preview.rows[static_cast<std::size_t>(row)];
      const std::array cells = {Text(shown.offset), Text(shown.label), Text(shown.attribute), Text(shown.encoder),
                                shown.sixteenBit ? QStringLiteral("yes") : QString()};
      for (int column = 0; column < static_cast<int>(cells.size()); ++column) {
        table_->setItem(row, column, new QTableWidgetItem(cells[static_cast<std::size_t>(column)]));
      }
    }
    // Even without selection a table can have a current cell; it is reset so that none carries
    // over from the preview shown before.
    table_->setCurrentItem(nullptr);
    QStringList notes;
    for (const std::string& note : preview.notes) {
      notes.append(Text(note));
    }
    notes_->setText(notes.join(QLatin1Char('\n')));
    notes_->setVisible(!notes.isEmpty());
  }

  // An empty preview leaves no rows and hides the notes label.
  void Clear() { Show({}); }

 private:
  QTableWidget* table_;
  QLabel* notes_;
};

// The dialog owns the returned box; the caller still has to add it to a layout. Only the caption
// of the Ok button changes, so looking it up as QDialogButtonBox::Ok goes on working.
QDialogButtonBox* Buttons(QDialog* dialog, const QString& acceptText) {
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
  buttons->button(QDialogButtonBox::Ok)->setText(acceptText);
  QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
  return buttons;
}

// No selection is cached: Selection() reads the list and the mode box afresh for both the preview
// and the final result, so the two agree.
class FixtureLibraryDialog : public QDialog {
 public:
  FixtureLibraryDialog(QWidget* parent, FixtureLibraryBrowser& library, FolderPicker pickFolder)
      : QDialog(parent), library_(library), pickFolder_(std::move(pickFolder)), mode_(this), preview_(this) {
    setWindowTitle(QString::fromLatin1(kWindowCaption));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    search_ = new QLineEdit(this);
    search_->setObjectName(QString::fromLatin1(kLibrarySearchName));
    search_->setPlaceholderText(QStringLiteral("manufacturer, model or channel count"));
    search_->setClearButtonEnabled(true);
    search_->installEventFilter(this);
    form->addRow(QStringLiteral("&Search:"), search_);
    layout->addLayout(form);
    hint_ = new QLabel(this);
    hint_->setObjectName(QString::fromLatin1(kLibraryHintName));
    hint_->setTextFormat(Qt::PlainText);
    hint_->setWordWrap(true);
    layout->addWidget(hint_);
    list_ = new QListWidget(this);
    list_->setObjectName(QString::fromLatin1(kLibraryListName));
    list_->setAccessibleName(QStringLiteral("Fixture definitions"));
    list_->setMinimumSize(560, 200);
    layout->addWidget(list_, 1);
    auto* folderRow = new QHBoxLayout;
    status_ = new QLabel(this);
    status_->setObjectName(QString::fromLatin1(kLibraryStatusName));
    status_->setTextFormat(Qt::PlainText);
    status_->setWordWrap(true);
    folderRow->addWidget(status_, 1);
    auto* addFolder = new QPushButton(QStringLiteral("&Add folder..."), this);
    addFolder->setObjectName(QString::fromLatin1(kAddFolderName));
    addFolder->setToolTip(QStringLiteral("A folder of fixture definitions to list here from now on"));
    folderRow->addWidget(addFolder);
    auto* openFile = new QPushButton(QStringLiteral("&Open file..."), this);
    openFile->setObjectName(QString::fromLatin1(kOpenFileName));
    openFile->setToolTip(QStringLiteral("Import a single fixture definition file instead"));
    folderRow->addWidget(openFile);
    layout->addLayout(folderRow);
    auto* modeForm = new QFormLayout;
    modeForm->addRow(QStringLiteral("&Mode:"), mode_.Widget());
    layout->addLayout(modeForm);
    preview_.AddTo(*layout);
    buttons_ = Buttons(this, QStringLiteral("&Import"));
    layout->addWidget(buttons_);
    // The handlers are connected only now that the widgets they touch exist; a row change, for
    // one, reaches the mode box, the Import button and the preview.
    connect(search_, &QLineEdit::textChanged, this, [this] { Refill(); });
    connect(list_, &QListWidget::currentRowChanged, this, [this] { ShowModes(); });
    // The press that begins a double click has already made the row current, so the mode box holds
    // that entry's modes when the dialog is accepted.
    connect(list_, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
    connect(mode_.Widget(), &QComboBox::currentIndexChanged, this, [this] { ShowPreview(); });
    connect(addFolder, &QPushButton::clicked, this, [this] { AddFolder(); });
    connect(openFile, &QPushButton::clicked, this, [this] {
      // Set before accepting, so that Choice asks for a file whatever the list has selected. This
      // way out also works with an empty list, when Import is disabled.
      pickFile_ = true;
      accept();
    });
    ShowFolders();
    Refill();
  }

  std::optional<DefinitionChoice> Choice() const { return pickFile_ ? DefinitionChoice{{}, {}, true} : Selection(); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // Down from the search box goes on into the list, as in a search field.
    if (watched == search_ && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Down && list_->count() > 0) {
      list_->setFocus(Qt::TabFocusReason);
      // Consumes the key, so the search box does not see it. With an empty list the key goes on to
      // the search box as usual.
      return true;
    }
    return QDialog::eventFilter(watched, event);
  }

 private:
  // Gives a choice only when both an entry and a mode are there; an entry for which the mode box
  // is empty counts as nothing selected.
  std::optional<DefinitionChoice> Selection() const {
    const LibraryEntry* entry = Selected();
    const std::optional<ModeChoice> mode = mode_.Choice();
    if (entry == nullptr || !mode) {
      return std::nullopt;
    }
    return DefinitionChoice{entry->path, mode->mode, false, mode->part};
  }

  // Points into the browser's own entries, so use the result at once and do not keep it across
  // AddFolder, which may change them.
  const LibraryEntry* Selected() const {
    const QListWidgetItem* item = list_->currentItem();
    return item == nullptr ? nullptr : &library_.Entries()[item->data(kEntryRole).value<std::size_t>()];
  }

  void Refill() {
    const std::vector<LibraryEntry>& entries = library_.Entries();
    hint_->setText(Text(library_.Hint()));
    hint_->setVisible(!hint_->text().isEmpty());
    // A wrapped label asks for no height of its own, so the list would cover it.
    hint_->setMinimumHeight(std::max(0, hint_->heightForWidth(list_->minimumWidth())));
    list_->clear();
    for (const LibraryEntry* entry : FilterLibrary(entries, search_->text().toStdString())) {
      auto* item = new QListWidgetItem(EntryText(*entry), list_);
      // Stores the position in the full list, not the filtered row: if the search leaves entries 2
      // and 5, rows 0 and 1 carry 2 and 5. The subtraction needs FilterLibrary to return pointers
      // into this same vector.
      item->setData(kEntryRole, QVariant::fromValue(static_cast<std::size_t>(entry - entries.data())));
    }
    list_->setCurrentRow(list_->count() > 0 ? 0 : -1);
    // Called outright because a list that was and stays empty has no row change to signal, yet the
    // mode box, the Import button and the preview must still be brought in line.
    ShowModes();
  }

  void ShowModes() {
    const LibraryEntry* entry = Selected();
    mode_.Fill(entry == nullptr ? std::vector<ModeOption>{} : library_.Previews().Options(entry->path, entry->modes));
    // Import is offered only while there is a mode to import.
    buttons_->button(QDialogButtonBox::Ok)->setEnabled(mode_.Widget()->count() > 0);
    // Fill blocks the box's signals, so the preview would otherwise still show the previous entry.
    ShowPreview();
  }

  void ShowPreview() {
    const std::optional<DefinitionChoice> choice = Selection();
    if (choice) {
      preview_.Show(library_.Previews().Preview(choice->path, {choice->mode, choice->part}));
    } else {
      preview_.Clear();
    }
  }

  // Also replaces a problem that an earlier failed AddFolder left in the status label.
  void ShowFolders() {
    QStringList added;
    for (const std::string& folder : library_.AddedFolders()) {
      added.append(Text(folder));
    }
    status_->setText(added.isEmpty() ? QString() : QStringLiteral("Also listed: ") + added.join(QStringLiteral(", ")));
  }

  // An empty string from the browser means success. On a problem the list stays as it is and the
  // reason shows in the status label; otherwise the list is refilled under the current search
  // text.
  void AddFolder() {
    const std::optional<std::string> folder = pickFolder_(this);
    if (!folder) {
      return;
    }
    const std::string problem = library_.AddFolder(*folder);
    if (!problem.empty()) {
      status_->setText(Text(problem));
      return;
    }
    ShowFolders();
    Refill();
  }

  FixtureLibraryBrowser& library_;
  FolderPicker pickFolder_;
  bool pickFile_ = false;
  QLineEdit* search_;
  QLabel* hint_;
  QListWidget* list_;
  QLabel* status_;
  ModeBox mode_;
  ModePreviewPane preview_;
  QDialogButtonBox* buttons_;
};

class ModeDialog : public QDialog {
 public:
  ModeDialog(QWidget* parent, const ModeQuestion& question, ModePreviews& previews)
      : QDialog(parent), question_(question), previews_(previews), mode_(this), preview_(this) {
    setWindowTitle(QString::fromLatin1(kWindowCaption));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    mode_.Fill(previews_.Options(question_.path, question_.modes));
    form->addRow(QStringLiteral("&Mode of %1:").arg(Text(question_.fixture)), mode_.Widget());
    layout->addLayout(form);
    preview_.AddTo(*layout);
    layout->addWidget(Buttons(this, QStringLiteral("&Import")));
    setMinimumWidth(560);
    connect(mode_.Widget(), &QComboBox::currentIndexChanged, this, [this] { ShowPreview(); });
    // The first preview has to be asked for, as filling the box emitted nothing and came before
    // the connection.
    ShowPreview();
  }

  std::optional<ModeChoice> Choice() const { return mode_.Choice(); }

 private:
  void ShowPreview() {
    const std::optional<ModeChoice> mode = Choice();
    if (mode) {
      preview_.Show(previews_.Preview(question_.path, *mode));
    }
  }

  // Held by reference like previews_, so the caller's question must live as long as the dialog:
  // its path is read again on each change of mode.
  const ModeQuestion& question_;
  ModePreviews& previews_;
  ModeBox mode_;
  ModePreviewPane preview_;
};

std::optional<std::string> PickFolder(QWidget* parent) {
  const QString folder =
      QFileDialog::getExistingDirectory(parent, QStringLiteral("Add a folder of fixture definitions"));
  // Qt returns an empty string when the user cancels.
  return folder.isEmpty() ? std::nullopt : std::optional(folder.toStdString());
}

}  // namespace

std::unique_ptr<QDialog> BuildFixtureLibraryDialog(QWidget* parent, FixtureLibraryBrowser& library,
                                                   FolderPicker pickFolder) {
  return std::make_unique<FixtureLibraryDialog>(parent, library, std::move(pickFolder));
}

// The cast is unchecked, so the dialog must come from BuildFixtureLibraryDialog; any other QDialog
// is undefined behaviour.
std::optional<DefinitionChoice> LibraryDialogChoice(const QDialog& dialog) {
  return static_cast<const FixtureLibraryDialog&>(dialog).Choice();
}

std::unique_ptr<QDialog> BuildModeDialog(QWidget* parent, const ModeQuestion& question, ModePreviews& previews) {
  return std::make_unique<ModeDialog>(parent, question, previews);
}

// Likewise only for dialogs from BuildModeDialog.
std::optional<ModeChoice> ModeDialogChoice(const QDialog& dialog) {
  return static_cast<const ModeDialog&>(dialog).Choice();
}

std::optional<DefinitionChoice> QtFixtureImportDialog::ChooseFromLibrary(FixtureLibraryBrowser& library) {
  const std::unique_ptr<QDialog> dialog = BuildFixtureLibraryDialog(parent_, library, PickFolder);
  // exec only hides the dialog when it ends, so its widgets can still be read here. Cancelling
  // gives the same empty result as accepting with nothing selected.
  return dialog->exec() == QDialog::Accepted ? LibraryDialogChoice(*dialog) : std::nullopt;
}

std::optional<ModeChoice> QtFixtureImportDialog::ChooseMode(const ModeQuestion& question, ModePreviews& previews) {
  const std::unique_ptr<QDialog> dialog = BuildModeDialog(parent_, question, previews);
  return dialog->exec() == QDialog::Accepted ? ModeDialogChoice(*dialog) : std::nullopt;
}

}  // namespace zandrel

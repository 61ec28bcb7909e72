// SPDX-License-Identifier: MIT
#include "ui/platform/qt_fixture_import_dialog.h"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/common/window_caption.h"

namespace zandrel {
namespace {

constexpr int kEntryRole = Qt::UserRole;
constexpr int kModeNameRole = Qt::UserRole;

QString Text(const std::string& text) { return QString::fromStdString(text); }

QString EntryText(const LibraryEntry& entry) {
  QStringList counts;
  for (const LibraryMode& mode : entry.modes) {
    counts.append(QString::number(mode.channels));
  }
  counts.removeDuplicates();
  return Text(entry.manufacturer) + QStringLiteral(" \u2013 ") + Text(entry.model) + QStringLiteral("  (") +
         counts.join(QStringLiteral(", ")) + QStringLiteral(" ch)");
}

class FixtureLibraryDialog : public QDialog {
 public:
  FixtureLibraryDialog(QWidget* parent, const std::vector<LibraryEntry>& entries) : QDialog(parent), entries_(entries) {
    setWindowTitle(QString::fromLatin1(kWindowCaption));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    search_ = new QLineEdit(this);
    search_->setObjectName(QString::fromLatin1(kLibrarySearchName));
    search_->setPlaceholderText(QStringLiteral("manufacturer, model or channel count"));
    search_->setClearButtonEnabled(true);
    form->addRow(QStringLiteral("&Search:"), search_);
    layout->addLayout(form);
    list_ = new QListWidget(this);
    list_->setObjectName(QString::fromLatin1(kLibraryListName));
    list_->setMinimumSize(520, 320);
    layout->addWidget(list_);
    auto* modeForm = new QFormLayout;
    mode_ = new QComboBox(this);
    mode_->setObjectName(QString::fromLatin1(kLibraryModeName));
    modeForm->addRow(QStringLiteral("&Mode:"), mode_);
    layout->addLayout(modeForm);
    buttons_ = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons_->button(QDialogButtonBox::Ok)->setText(QStringLiteral("&Import"));
    layout->addWidget(buttons_);
    connect(buttons_, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(search_, &QLineEdit::textChanged, this, [this] { Refill(); });
    connect(list_, &QListWidget::currentRowChanged, this, [this] { ShowModes(); });
    connect(list_, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
    Refill();
  }

  std::optional<DefinitionChoice> Choice() const {
    const QListWidgetItem* item = list_->currentItem();
    if (item == nullptr || mode_->currentIndex() < 0) {
      return std::nullopt;
    }
    const LibraryEntry& entry = entries_[item->data(kEntryRole).value<std::size_t>()];
    return DefinitionChoice{entry.path, mode_->currentData(kModeNameRole).toString().toStdString()};
  }

 private:
  void Refill() {
    list_->clear();
    for (const LibraryEntry* entry : FilterLibrary(entries_, search_->text().toStdString())) {
      auto* item = new QListWidgetItem(EntryText(*entry), list_);
      item->setData(kEntryRole, QVariant::fromValue(static_cast<std::size_t>(entry - entries_.data())));
    }
    list_->setCurrentRow(list_->count() > 0 ? 0 : -1);
    ShowModes();
  }

  void ShowModes() {
    mode_->clear();
    const QListWidgetItem* item = list_->currentItem();
    if (item != nullptr) {
      for (const LibraryMode& mode : entries_[item->data(kEntryRole).value<std::size_t>()].modes) {
        mode_->addItem(Text(mode.name) + QStringLiteral(" (%1 channels)").arg(mode.channels), Text(mode.name));
      }
    }
    buttons_->button(QDialogButtonBox::Ok)->setEnabled(mode_->count() > 0);
  }

  const std::vector<LibraryEntry>& entries_;
  QLineEdit* search_;
  QListWidget* list_;
  QComboBox* mode_;
  QDialogButtonBox* buttons_;
};

}  // namespace

std::unique_ptr<QDialog> BuildFixtureLibraryDialog(QWidget* parent, const std::vector<LibraryEntry>& entries) {
  return std::make_unique<FixtureLibraryDialog>(parent, entries);
}

std::optional<DefinitionChoice> LibraryDialogChoice(const QDialog& dialog) {
  return static_cast<const FixtureLibraryDialog&>(dialog).Choice();
}

std::optional<DefinitionChoice> QtFixtureImportDialog::ChooseFromLibrary(const std::vector<LibraryEntry>& entries) {
  const std::unique_ptr<QDialog> dialog = BuildFixtureLibraryDialog(parent_, entries);
  return dialog->exec() == QDialog::Accepted ? LibraryDialogChoice(*dialog) : std::nullopt;
}

std::optional<std::string> QtFixtureImportDialog::ChooseMode(const std::string& fixture,
                                                             const std::vector<std::string>& modes) {
  QStringList items;
  for (const std::string& mode : modes) {
    items.append(Text(mode));
  }
  bool ok = false;
  const QString chosen = QInputDialog::getItem(parent_, QString::fromLatin1(kWindowCaption),
                                               QStringLiteral("Mode of %1:").arg(Text(fixture)), items, 0, false, &ok);
  return ok ? std::optional<std::string>(chosen.toStdString()) : std::nullopt;
}

}  // namespace zandrel

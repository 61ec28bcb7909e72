// SPDX-License-Identifier: MIT
#include "ui/platform/qt_folder_listing.h"

#include <QDir>
#include <QDirIterator>
#include <QStandardPaths>

namespace zandrel {

// Lists where fixture definitions may lie and walks such a folder. The folders come back in search
// order, whether or not they exist, and FilesUnder takes them one at a time.
std::vector<std::string> FixtureLibraryFolders() {
  std::vector<std::string> folders;
  for (const QString& data : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation)) {
    folders.push_back(QDir(data).filePath(QStringLiteral("qlcplus/fixtures")).toStdString());
  }
  folders.push_back(QDir::home().filePath(QStringLiteral(".qlcplus/fixtures")).toStdString());
  return folders;
}

std::vector<std::string> QtFolderListing::FilesUnder(const std::string& folder, std::string_view suffix) {
  std::vector<std::string> files;
  // Turns a suffix such as ".txt" into the wildcard "*.txt". The size is passed because a
  // string_view need not end in a zero.
  const QString pattern = QLatin1Char('*') + QString::fromUtf8(suffix.data(), static_cast<qsizetype>(suffix.size()));
  // A folder that does not exist yields no entries, so the result is then empty.
  QDirIterator it(QString::fromStdString(folder), {pattern}, QDir::Files | QDir::Readable,
                  QDirIterator::Subdirectories | QDirIterator::FollowSymlinks);
  while (it.hasNext()) {
    files.push_back(it.next().toStdString());
  }
  return files;
}

}  // namespace zandrel

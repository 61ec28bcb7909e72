// SPDX-License-Identifier: MIT
#include "ui/platform/file_range_table_store.h"

#include <sys/stat.h>
#include <QFile>
#include <QStandardPaths>

#include <filesystem>
#include <optional>
#include <system_error>

#include "core/ports/file_output.h"
#include "core/ranges/range_table_file.h"
#include "core/ranges/range_table_names.h"

namespace zandrel {
namespace {

namespace fs = std::filesystem;

// Keeps range tables as files in one folder, a file per table, with the file name derived from the
// table's name. Nothing is cached: listing, loading, saving and deleting each look at the disk
// anew, so tables saved by another instance show up. Both kinds of save meet in one routine, which
// makes the folder, checks what holds the name, then formats the table and passes it through the
// file output's sink. Failures come back as a status with a kind, a path and a text; a default
// status means success.
constexpr const char* kFolderName = "range-tables";
constexpr const char* kNoFolder = "the system names no folder for application data";

// What holds a table's file name when it is not a file (a link counts as
// none, so nothing is read or written through one); empty for a file or
// when nothing does.
std::string NotAFile(const std::string& path) {
  struct stat status {};
  // lstat looks at a link itself, where stat would report the file behind it. A failed lstat also
  // gives the empty answer, so callers that must know whether anything is there ask separately.
  if (::lstat(path.c_str(), &status) != 0 || S_ISREG(status.st_mode)) {
    return {};
  }
  const char* holder = S_ISDIR(status.st_mode)    ? "a folder"
                       : S_ISLNK(status.st_mode)  ? "a symbolic link"
                       : S_ISFIFO(status.st_mode) ? "a FIFO"
                       : S_ISSOCK(status.st_mode) ? "a socket"
                                                  : "a device";
  return std::string(holder) + " has that name";
}

}  // namespace

// Empty when the system names no location; List, Write and Delete test for that before they touch
// the disk.
std::string FileRangeTableStore::DefaultFolder() {
  const QString data = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
  if (data.isEmpty()) {
    return {};
  }
  return (data + QLatin1Char('/') + QLatin1String(kFolderName)).toStdString();
}

std::string FileRangeTableStore::PathOf(const std::string& name) const {
  return folder_ + "/" + RangeTableFileName(name);
}

StoredNames FileRangeTableStore::List() {
  StoredNames listed;
  if (folder_.empty()) {
    listed.status = {StoreFailure::Failed, folder_, kNoFolder};
    return listed;
  }
  std::error_code error;
  fs::directory_iterator entry(fs::path(folder_), error);
  // A folder that doesn't exist yet is an empty list with a successful status, since only a save
  // creates it.
  if (error == std::errc::no_such_file_or_directory) {
    return listed;  // nothing saved yet
  }
  for (; !error && entry != fs::directory_iterator(); entry.increment(error)) {
    std::error_code typeError;
    const std::optional<std::string> name = RangeTableNameOfFile(entry->path().filename().string());
    // symlink_status doesn't follow links, so a link to a regular file is left out, as is an entry
    // whose type can't be read.
    if (name && entry->symlink_status(typeError).type() == fs::file_type::regular) {
      listed.names.push_back(*name);
    }
  }
  if (error) {
    // A listing that broke off halfway is dropped whole, so a partial list never passes for a
    // complete one.
    listed.names.clear();
    listed.status = {StoreFailure::Failed, folder_, error.message()};
  }
  return listed;
}

StoredTable FileRangeTableStore::Load(const std::string& name) {
  StoredTable stored;
  const std::string path = PathOf(name);
  std::error_code error;
  // Looks at the name without following it, so a dangling link gets past here and is reported as a
  // symbolic link, not as a missing table.
  if (!fs::exists(fs::symlink_status(fs::path(path), error))) {
    stored.status = {StoreFailure::NotFound, path, "no such file"};
    return stored;
  }
  const std::string notAFile = NotAFile(path);
  QFile file(QString::fromStdString(path));
  // The type is tested first, and a name held by anything but a file is never opened; opening a
  // FIFO for reading could block.
  if (!notAFile.empty() || !file.open(QIODevice::ReadOnly)) {
    stored.status = {StoreFailure::Failed, path, notAFile.empty() ? file.errorString().toStdString() : notAFile};
    return stored;
  }
  // One byte more than any table may take, so that a larger file is refused.
  const QByteArray bytes = file.read(static_cast<qint64>(kMaxRangeTableFileBytes) + 1);
  if (file.error() != QFileDevice::NoError) {
    stored.status = {StoreFailure::Failed, path, file.errorString().toStdString()};
    return stored;
  }
  RangeTableFileRead read =
      ReadRangeTableFile(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
  if (!read.problem.empty()) {
    stored.status = {StoreFailure::Damaged, path, read.problem};
    return stored;
  }
  stored.ranges = std::move(read.ranges);
  return stored;
}

StoreStatus FileRangeTableStore::SaveNew(const std::string& name, const SavedRangeTable& ranges) {
  return Write(name, ranges, false);
}

StoreStatus FileRangeTableStore::Overwrite(const std::string& name, const SavedRangeTable& ranges) {
  return Write(name, ranges, true);
}

StoreStatus FileRangeTableStore::Write(const std::string& name, const SavedRangeTable& ranges, bool mayReplace) {
  if (folder_.empty()) {
    return {StoreFailure::Failed, folder_, kNoFolder};
  }
  std::error_code folderError;
  // The error code decides, not the return value, which is also false when the folder already
  // exists.
  fs::create_directories(fs::path(folder_), folderError);
  if (folderError) {
    return {StoreFailure::Failed, folder_, folderError.message()};
  }
  const std::string path = PathOf(name);
  std::string error;
  std::unique_ptr<FileSink> sink;
  // Must come before the sink is made, because Create follows links. A non-empty answer leaves the
  // sink null and becomes the reported error.
  if (error = NotAFile(path); error.empty()) {
    sink = mayReplace ? files_.Create(path, error) : files_.CreateNew(path, error);
  }
  if (sink == nullptr || !sink->Write(FormatRangeTableFile(ranges), error) || !sink->Commit(error)) {
    // Taken by a table, maybe by another instance a moment ago.
    if (!mayReplace && NotAFile(path).empty() && fs::exists(fs::symlink_status(fs::path(path), folderError))) {
      // The output reports failure only as text, so the disk is asked again; a folder or link
      // holding the name ends as Failed instead.
      return {StoreFailure::AlreadyExists, path, "the file exists"};
    }
    return {StoreFailure::Failed, path, error};
  }
  return {};
}

StoreStatus FileRangeTableStore::Delete(const std::string& name) {
  const std::string path = PathOf(name);
  if (folder_.empty()) {
    return {StoreFailure::Failed, folder_, kNoFolder};
  }
  std::error_code error;
  // remove returns false without an error when nothing had the name, which becomes NotFound below.
  if (fs::remove(fs::path(path), error)) {
    return {};
  }
  return error ? StoreStatus{StoreFailure::Failed, path, error.message()}
               : StoreStatus{StoreFailure::NotFound, path, "no such file"};
}

}  // namespace zandrel

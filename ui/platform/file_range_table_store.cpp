// SPDX-License-Identifier: MIT
#include "ui/platform/file_range_table_store.h"

#include <QFile>
#include <QStandardPaths>

#include <filesystem>
#include <optional>
#include <system_error>

#include "core/ranges/range_table_names.h"

namespace zandrel {
namespace {

namespace fs = std::filesystem;

constexpr const char* kFolderName = "range-tables";
constexpr const char* kNoFolder = "the system names no folder for application data";

}  // namespace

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
  if (error == std::errc::no_such_file_or_directory) {
    return listed;  // nothing saved yet
  }
  for (; !error && entry != fs::directory_iterator(); entry.increment(error)) {
    std::error_code typeError;
    const std::optional<std::string> name = RangeTableNameOfFile(entry->path().filename().string());
    if (name && entry->is_regular_file(typeError)) {
      listed.names.push_back(*name);
    }
  }
  if (error) {
    listed.names.clear();
    listed.status = {StoreFailure::Failed, folder_, error.message()};
  }
  return listed;
}

StoredTable FileRangeTableStore::Load(const std::string& name) {
  StoredTable stored;
  const std::string path = PathOf(name);
  std::error_code error;
  const fs::file_status status = fs::status(fs::path(path), error);
  if (!fs::exists(status)) {
    stored.status = {StoreFailure::NotFound, path, "no such file"};
    return stored;
  }
  QFile file(QString::fromStdString(path));
  if (!fs::is_regular_file(status) || !file.open(QIODevice::ReadOnly)) {
    stored.status = {StoreFailure::Failed, path,
                     fs::is_regular_file(status) ? file.errorString().toStdString() : "not a regular file"};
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
  const std::string path = PathOf(name);
  std::error_code error;
  if (!folder_.empty() && fs::symlink_status(fs::path(path), error).type() != fs::file_type::not_found) {
    return {StoreFailure::AlreadyExists, path, "the file exists"};
  }
  return Write(name, ranges);
}

StoreStatus FileRangeTableStore::Overwrite(const std::string& name, const SavedRangeTable& ranges) {
  return Write(name, ranges);
}

StoreStatus FileRangeTableStore::Write(const std::string& name, const SavedRangeTable& ranges) {
  if (folder_.empty()) {
    return {StoreFailure::Failed, folder_, kNoFolder};
  }
  std::error_code folderError;
  fs::create_directories(fs::path(folder_), folderError);
  if (folderError) {
    return {StoreFailure::Failed, folder_, folderError.message()};
  }
  const std::string path = PathOf(name);
  std::string error;
  const std::unique_ptr<FileSink> sink = files_.Create(path, error);
  if (sink == nullptr || !sink->Write(FormatRangeTableFile(ranges), error) || !sink->Commit(error)) {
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
  if (fs::remove(fs::path(path), error)) {
    return {};
  }
  return error ? StoreStatus{StoreFailure::Failed, path, error.message()}
               : StoreStatus{StoreFailure::NotFound, path, "no such file"};
}

}  // namespace zandrel

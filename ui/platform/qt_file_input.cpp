// SPDX-License-Identifier: MIT
#include "ui/platform/qt_file_input.h"

#include <QFile>
#include <QFileInfo>

namespace zandrel {

bool QtFileInput::ReadAll(const std::string& path, std::size_t maxBytes, std::string& bytes, std::string& error) {
  const QString name = QString::fromStdString(path);
  if (QFileInfo(name).isDir()) {
    error = "it is a folder";
    return false;
  }
  QFile file(name);
  if (!file.open(QIODevice::ReadOnly)) {
    error = file.errorString().toStdString();
    return false;
  }
  const std::string tooLarge = "it is larger than " + std::to_string(maxBytes) + " bytes";
  if (file.size() > static_cast<qint64>(maxBytes)) {
    error = tooLarge;
    return false;
  }
  // One byte more than allowed also tells a device or pipe that goes on.
  const QByteArray content = file.read(static_cast<qint64>(maxBytes) + 1);
  if (file.error() != QFileDevice::NoError) {
    error = file.errorString().toStdString();
    return false;
  }
  if (static_cast<std::size_t>(content.size()) > maxBytes) {
    error = tooLarge;
    return false;
  }
  bytes = content.toStdString();
  return true;
}

}  // namespace zandrel

// SPDX-License-Identifier: MIT
#include "ui/platform/qt_settings.h"

namespace zandrel {

// Keeps string settings in a QSettings store, which the constructor chooses; reading and writing
// work the same on either.
QtSettings::QtSettings()
    : store_(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Zandrel"), QStringLiteral("Zandrel")) {}

QtSettings::QtSettings(const QString& fileName) : store_(fileName, QSettings::IniFormat) {}

std::string QtSettings::Value(const std::string& key) const {
  // A key that was never stored reads as an empty string.
  return store_.value(QString::fromStdString(key)).toString().toStdString();
}

void QtSettings::SetValue(const std::string& key, const std::string& value) {
  store_.setValue(QString::fromStdString(key), QString::fromStdString(value));
  store_.sync();
}

}  // namespace zandrel

#include "ui/platform/qt_settings.h"

#include <QSettings>

namespace zandrel {

QtSettings::QtSettings()
    : settings_(std::make_unique<QSettings>(QStringLiteral("Zandrel"), QStringLiteral("Zandrel"))) {}

QtSettings::QtSettings(const QString& iniPath)
    : settings_(std::make_unique<QSettings>(iniPath, QSettings::IniFormat)) {}

QtSettings::~QtSettings() = default;

std::optional<std::string> QtSettings::Value(const std::string& key) const {
  const QVariant value = settings_->value(QString::fromStdString(key));
  if (!value.isValid()) {
    return std::nullopt;
  }
  return value.toString().toStdString();
}

void QtSettings::SetValue(const std::string& key, const std::string& value) {
  settings_->setValue(QString::fromStdString(key), QString::fromStdString(value));
  settings_->sync();
}

}  // namespace zandrel

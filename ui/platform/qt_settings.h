// The settings kept between runs, on QSettings.
#pragma once

#include <QString>

#include <memory>

#include "core/ports/settings.h"

class QSettings;

namespace zandrel {

class QtSettings : public Settings {
 public:
  // The user's settings of the program, where the desktop keeps them.
  QtSettings();
  // Settings in an INI file of their own.
  explicit QtSettings(const QString& iniPath);
  ~QtSettings() override;

  std::optional<std::string> Value(const std::string& key) const override;
  void SetValue(const std::string& key, const std::string& value) override;

 private:
  std::unique_ptr<QSettings> settings_;
};

}  // namespace zandrel

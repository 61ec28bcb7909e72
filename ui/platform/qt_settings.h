// SPDX-License-Identifier: MIT
// Settings in a QSettings store: the user's own for the app, or a file of
// its own (for tests, which must never touch the user's settings).
#pragma once

#include <QSettings>
#include <QString>
#include <string>

#include "core/ports/settings.h"

namespace zandrel {

class QtSettings : public Settings {
 public:
  // The user's settings of the app (on Linux ~/.config/Zandrel/Zandrel.conf).
  QtSettings();
  // The settings in the INI file at fileName.
  explicit QtSettings(const QString& fileName);

  std::string Value(const std::string& key) const override;
  // Stored at once, so that a crash later in the run keeps it.
  void SetValue(const std::string& key, const std::string& value) override;

 private:
  QSettings store_;
};

}  // namespace zandrel

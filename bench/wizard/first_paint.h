// SPDX-License-Identifier: MIT
// Tells the moment the first widget paints (as steady-clock nanoseconds on
// standard output) and then quits the application, so a start-up can be
// timed to the moment the user sees the window. Installed on the
// application: a window whose children cover it paints only through them.
#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>

#include <chrono>
#include <cstdio>

namespace zandrel {

class QuitAfterFirstPaint : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && !painted_) {
      painted_ = true;
      const auto now = std::chrono::steady_clock::now().time_since_epoch();
      std::printf("%lld\n", static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
      std::fflush(stdout);
      QTimer::singleShot(0, [] { QCoreApplication::exit(0); });  // not quit(): no close request
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  bool painted_ = false;
};

}  // namespace zandrel

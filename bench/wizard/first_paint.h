// SPDX-License-Identifier: MIT
// Tells the moment the first widget paints (as steady-clock nanoseconds on
// standard output) and the peak memory until then (KiB), and then quits the
// application, so a start-up can be measured to the moment the user sees the
// window; what a program does after that paint is not start-up. Installed on
// the application: a window whose children cover it paints only through them.
#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>

namespace zandrel {

class QuitAfterFirstPaint : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && !painted_) {
      painted_ = true;
      const auto now = std::chrono::steady_clock::now().time_since_epoch();
      std::printf("%lld %ld\n",
                  static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()),
                  PeakKilobytes());
      std::fflush(stdout);
      QTimer::singleShot(0, [] { QCoreApplication::exit(0); });  // not quit(): no close request
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  // The resident peak so far, from the kernel's account of the process.
  static long PeakKilobytes() {
    std::ifstream status("/proc/self/status");
    std::string field;
    while (status >> field) {
      if (field == "VmHWM:") {
        long kilobytes = 0;
        status >> kilobytes;
        return kilobytes;
      }
    }
    return 0;
  }

  bool painted_ = false;
};

}  // namespace zandrel

// Quits the application once the first widget has painted, so a start-up
// can be timed to the moment the user sees the window. Installed on the
// application: a window whose children cover it paints only through them.
#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>

namespace zandrel {

class QuitAfterFirstPaint : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && !quitting_) {
      quitting_ = true;
      QTimer::singleShot(0, [] { QCoreApplication::exit(0); });  // not quit(): no close request
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  bool quitting_ = false;
};

}  // namespace zandrel

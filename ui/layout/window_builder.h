// SPDX-License-Identifier: MIT
// Builds the controls of the layout table on the wizard's top-level widget
// and finds them by name and index. 15 twips make one logical pixel, the
// same on every screen. The grids and the usage picture come from the
// window's factory, the rest are stock Qt widgets (text boxes and the combo
// keep control characters out). A caption too wide in the fallback face gets
// a smaller font or wraps; no box changes size.
#pragma once

#include <QFont>
#include <QRect>
#include <QWidget>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "ui/layout/layout_table.h"

namespace zandrel {

class WindowControls;

// Asked for the kinds Grid and PictureBox; makes the widget as a child of
// parent. Returning nullptr (or an empty factory) gives a plain placeholder.
using ControlFactory = std::function<QWidget*(const ControlSpec&, QWidget* parent)>;

// Sets the window's caption, icon and font.
void SetUpWindow(QWidget& window);

// The client size the layout is drawn for; the controls' container is never
// smaller, and larger it follows FollowWindowSize.
QSize DesignedClientSize();

// Builds, in table order, the controls that wanted accepts and that are not
// built yet; their containers must be built already or be wanted too. Then
// raises those that lie in front and sets one tab order over all built.
void BuildControls(QWidget& window, const ControlFactory& factory, WindowControls& controls,
                   const std::function<bool(const ControlSpec&)>& wanted);

// Fits each caption built or newly covered since the last call to the part
// of its box that shows: the largest smaller font that fits, or for a label
// a wrap within its largest uncovered part. No box moves. Called once the
// captions hold their first shown texts, so a replaced design text costs
// nothing.
void FitCaptions(WindowControls& controls);

// Places the controls that follow the window's size (window_growth.h) for a
// container extra pixels wider and taller than designed (a share below 0
// counts as 0); those built later are placed so as they are built.
void FollowWindowSize(WindowControls& controls, QSize extra);

// Where a control lays out its caption (room) and what the caption's text
// takes of it in a font (extent), in the control's own coordinates.
struct CaptionPlace {
  QRect room;
  QRect extent;
};

// nullopt for a control that shows no caption: text boxes, lists, grids,
// pictures, lines and empty captions.
std::optional<CaptionPlace> PlaceCaption(const QWidget& control, const QFont& font);

// The built controls, owned by the window. A window may build only some of
// the table at first and leave the rest to a builder: the first control asked
// for that is not built yet runs it, so no path reaches a missing control.
class WindowControls {
 public:
  // Runs once, on the first Find of a table control not built yet, or at
  // BuildRest; it must build every control of the table.
  void SetRestBuilder(std::function<void()> buildRest);
  void BuildRest() const;

  // nullptr for an index the control does not have.
  QWidget* Find(ControlName name, int index = kNotInArray) const;
  // The control that a record of the table describes.
  QWidget* Find(const ControlSpec& design) const;

  template <class T>
  T* Get(ControlName name, int index = kNotInArray) const {
    T* control = qobject_cast<T*>(Find(name, index));
    Q_ASSERT(control != nullptr);
    return control;
  }

  // The element count of a control array in the table; 0 for any other name.
  static int Count(ControlName name);

 private:
  friend void BuildControls(QWidget& window, const ControlFactory& factory, WindowControls& controls,
                            const std::function<bool(const ControlSpec&)>& wanted);
  friend void FitCaptions(WindowControls& controls);
  friend void FollowWindowSize(WindowControls& controls, QSize extra);

  struct Named {
    QWidget* single = nullptr;
    std::vector<QWidget*> elements;  // by array index
  };

  void Add(const ControlSpec& design, QWidget* control);
  QWidget* Built(std::string_view name, int index) const;

  std::map<std::string, Named, std::less<>> controls_;
  std::vector<std::pair<int, QWidget*>> tabbed_;  // by Tab, for the window's one tab order
  mutable std::function<void()> buildRest_;
  // Every built control with the page it lies on (kNotInArray: the window's
  // own), since only the controls of one page are seen together.
  std::unordered_map<QWidget*, int> pages_;
  std::vector<QWidget*> unfitted_;  // built since the last FitCaptions
  QSize extra_{0, 0};               // of FollowWindowSize
};

}  // namespace zandrel

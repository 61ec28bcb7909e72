// SPDX-License-Identifier: MIT
// The kinds of records the layout table (layout_table.h) is made of.
#pragma once

#include <optional>
#include <span>
#include <string_view>

namespace zandrel {

enum class ControlKind {
  Frame,
  Label,
  TextBox,
  CheckBox,
  OptionButton,
  ComboBox,
  ListBox,
  Button,
  GraphicalButton,  // picture above the caption
  Picture,          // an icon on its own
  Line,
  Grid,        // made by the window's control factory
  PictureBox,  // made by the window's control factory
};

enum class ScrollBars { None, Horizontal, Vertical, Both };

struct Rgb {
  int red;
  int green;
  int blue;
};

struct FontSpec {
  double points;
  bool bold = false;
  bool italic = false;
};

// Place and size in twips, from the top-left corner of the container.
struct TwipsRect {
  int left;
  int top;
  int width;
  int height;
};

// The box a line from (x1, y1) to (x2, y2) occupies; a straight line has
// width or height 0.
constexpr TwipsRect LineBetween(int x1, int y1, int x2, int y2) {
  return {x1 < x2 ? x1 : x2, y1 < y2 ? y1 : y2, x1 < x2 ? x2 - x1 : x1 - x2, y1 < y2 ? y2 - y1 : y1 - y2};
}

inline constexpr int kNotInArray = -1;
inline constexpr int kNoTab = -1;
inline constexpr int kTwipsPerPixel = 15;

// A control by name and, for an element of a control array, index.
struct ControlRef {
  const char* name = nullptr;  // nullptr: the window itself
  int index = kNotInArray;
};

struct ControlSpec {
  const char* name;
  int index = kNotInArray;
  ControlKind kind;
  ControlRef parent{};
  const char* text = "";  // caption or design text, byte for byte
  TwipsRect twips;
  int tab = kNoTab;
  // What screen readers announce; nullptr means the control's own caption
  // (for a label read live, so that a caption changed later is announced as
  // it stands).
  const char* accessibleName = nullptr;
  bool hidden = false;
  bool disabled = false;
  bool checked = false;
  int maxLength = 0;  // 0: no limit
  bool multiLine = false;
  ScrollBars scrollBars = ScrollBars::None;
  bool centred = false;
  std::optional<Rgb> background{};
  std::optional<Rgb> foreground{};
  std::optional<FontSpec> font{};   // none: the window's font
  const char* picture = nullptr;    // a picture id of LayoutPictures()
  std::optional<Rgb> maskColour{};  // drawn transparent in the picture
  const char* tooltip = nullptr;
  const char* tag = nullptr;
  bool defaultButton = false;  // Enter
  bool cancelButton = false;   // Esc
  bool inFront = false;        // lies in front of the siblings it overlaps
  // A letter of the caption that Alt presses the button with; shown
  // underlined, the caption's text unchanged. 0: none.
  char mnemonic = 0;
};

struct WindowSpec {
  const char* caption;
  int clientWidth;  // twips
  int clientHeight;
  FontSpec font;     // also the font of both grids
  const char* icon;  // a picture id of LayoutPictures()
};

struct GridSpec {
  const char* name;
  int rows;  // at start, the fixed header row included
  int cols;  // the fixed column included
  // Column titles separated by "|"; a leading "^" centres the column, and
  // each column starts as wide as its title.
  std::string_view formatString;
  ScrollBars scrollBars;
  bool userResizesColumns;  // by dragging in the header row
};

struct PictureSpec {
  const char* id;
  int width;  // pixels
  int height;
};

}  // namespace zandrel

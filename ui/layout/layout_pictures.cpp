// SPDX-License-Identifier: MIT
#include "ui/layout/layout_pictures.h"

#include <algorithm>
#include <iterator>

#include "ui/layout/layout_table.h"

// The pictures are drawn as XPM, which is C: compiled in as arrays, they are
// read without the image plugins that loading a file or resource would start.
#include "ui/layout/pictures/G1.xpm"
#include "ui/layout/pictures/G2.xpm"
#include "ui/layout/pictures/G3.xpm"
#include "ui/layout/pictures/G4.xpm"
#include "ui/layout/pictures/G5.xpm"
#include "ui/layout/pictures/G6.xpm"
#include "ui/layout/pictures/G7.xpm"
#include "ui/layout/pictures/I1.xpm"
#include "ui/layout/pictures/I2.xpm"
#include "ui/layout/pictures/P1.xpm"
#include "ui/layout/pictures/P2.xpm"
#include "ui/layout/pictures/P3.xpm"
#include "ui/layout/pictures/P4.xpm"
#include "ui/layout/pictures/P5.xpm"
#include "ui/layout/pictures/P6.xpm"
#include "ui/layout/pictures/P7.xpm"
#include "ui/layout/pictures/P8.xpm"
#include "ui/layout/pictures/icon.xpm"

namespace zandrel {
namespace {

// Turns a picture id into a pixmap drawn from the XPM arrays compiled into the program. A lookup
// walks one constant list of id and array pairs and gives the match to QPixmap, which reads the
// XPM text anew on each call, as nothing is cached here. The window icon takes the same path, with
// the id held in the window's record.
struct DrawnPicture {
  std::string_view id;
  const char* const* xpm;
};

// These ids must agree with kPictures and with the picture and icon fields of the layout table.
// The compiler does not compare the lists, and an id left out here ends as a null pixmap.
constexpr DrawnPicture kDrawnPictures[] = {
    {"icon", icon_xpm}, {"P1", p1_xpm}, {"P2", p2_xpm}, {"P3", p3_xpm}, {"P4", p4_xpm}, {"P5", p5_xpm},
    {"P6", p6_xpm},     {"P7", p7_xpm}, {"P8", p8_xpm}, {"G1", g1_xpm}, {"G2", g2_xpm}, {"G3", g3_xpm},
    {"G4", g4_xpm},     {"G5", g5_xpm}, {"G6", g6_xpm}, {"G7", g7_xpm}, {"I1", i1_xpm}, {"I2", i2_xpm},
};

}  // namespace

QPixmap LayoutPicture(std::string_view id) {
  const auto drawn = std::find_if(std::begin(kDrawnPictures), std::end(kDrawnPictures),
                                  [id](const DrawnPicture& picture) { return picture.id == id; });
  if (drawn == std::end(kDrawnPictures)) {
    return {};
  }
  // A QPixmap needs a QGuiApplication, so no static initialiser may call this.
  return QPixmap(drawn->xpm);
}

QIcon WindowIcon() { return QIcon(LayoutPicture(LayoutWindow().icon)); }

}  // namespace zandrel

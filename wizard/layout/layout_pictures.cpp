#include "wizard/layout/layout_pictures.h"

#include <QString>

#include <algorithm>

#include "wizard/layout/layout_table.h"

// The resources live in a static library; naming their initialiser keeps the
// linker from dropping them. It must be called outside any namespace.
static void RegisterPictureResources() { Q_INIT_RESOURCE(pictures); }

namespace zandrel {

QPixmap LayoutPicture(std::string_view id) {
  static const bool registered = (RegisterPictureResources(), true);
  Q_UNUSED(registered);
  const auto pictures = LayoutPictures();
  const bool known = std::any_of(pictures.begin(), pictures.end(),
                                 [id](const PictureSpec& picture) { return picture.id == id; });
  if (!known) {
    return {};
  }
  return QPixmap(QStringLiteral(":/layout/pictures/") +
                 QString::fromUtf8(id.data(), static_cast<qsizetype>(id.size())) +
                 QStringLiteral(".xpm"));
}

QIcon WindowIcon() { return QIcon(LayoutPicture(LayoutWindow().icon)); }

}  // namespace zandrel

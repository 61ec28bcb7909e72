// SPDX-License-Identifier: MIT
// The window's pictures, drawn for this program and compiled into it.
#pragma once

#include <QIcon>
#include <QPixmap>

#include <string_view>

namespace zandrel {

// A picture of LayoutPictures() (layout_table.h) by id; a null pixmap for an
// unknown id.
QPixmap LayoutPicture(std::string_view id);

QIcon WindowIcon();

}  // namespace zandrel

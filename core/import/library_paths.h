// SPDX-License-Identifier: MIT
// Where a whole library's import puts each mode's profile: one folder per
// manufacturer, one file per model and mode, named so that any file system
// takes the name.
#pragma once

#include <string>
#include <string_view>

namespace zandrel {

// "<manufacturer>/<model> (<mode>).R20". Separators, control characters and
// the characters some file systems reserve become "_", as do a leading "."
// and blanks at either end of a part; an empty part is "_".
std::string LibraryProfilePath(std::string_view manufacturer, std::string_view model, std::string_view mode);

// The same path with " 2", " 3", ... before ".R20", for a path already taken.
std::string NumberedProfilePath(std::string_view path, int number);

}  // namespace zandrel

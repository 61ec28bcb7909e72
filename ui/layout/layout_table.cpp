// SPDX-License-Identifier: MIT
#include "ui/layout/layout_table.h"

#include <algorithm>
#include <iterator>
#include <string_view>

namespace zandrel {

using layout_data::kControls;
using layout_data::kGrids;
using layout_data::kPictures;
using layout_data::kWindow;

// Answers questions about the constant layout table while the program runs, handing out whole
// arrays as spans and finding single records by a search from the front. What it returns points
// into static data, so a caller may keep it and never frees it.
const WindowSpec& LayoutWindow() { return kWindow; }

std::span<const ControlSpec> LayoutControls() { return kControls; }

const ControlSpec* ContainerOf(const ControlSpec& control) {
  const ControlRef parent = control.parent;
  // Tested first, because a string_view must not be made from a null pointer.
  if (parent.name == nullptr) {
    return nullptr;
  }
  const auto found = std::find_if(std::begin(kControls), std::end(kControls), [parent](const ControlSpec& candidate) {
    return std::string_view(candidate.name) == parent.name && candidate.index == parent.index;
  });
  return found == std::end(kControls) ? nullptr : found;
}

int PageOf(const ControlSpec& control) { return PageOfControl(control.name, control.index); }

// The result is dereferenced without a test for the end, so the table must keep a record marked
// defaultButton; at present that is rgo.
const ControlSpec& DefaultButton() {
  return *std::find_if(std::begin(kControls), std::end(kControls),
                       [](const ControlSpec& design) { return design.defaultButton; });
}

// Needs a record marked cancelButton in the same way; at present that is Command1.
const ControlSpec& CancelButton() {
  return *std::find_if(std::begin(kControls), std::end(kControls),
                       [](const ControlSpec& design) { return design.cancelButton; });
}

const GridSpec* FindGridSpec(std::string_view name) {
  const auto found =
      std::find_if(std::begin(kGrids), std::end(kGrids), [name](const GridSpec& grid) { return grid.name == name; });
  return found == std::end(kGrids) ? nullptr : found;
}

std::span<const PictureSpec> LayoutPictures() { return kPictures; }

}  // namespace zandrel

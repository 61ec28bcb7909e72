// SPDX-License-Identifier: MIT
// The attribute labels of imported rows, as a technician would write them
// on the desk: at most 12 characters of whole words, the byte words (MSB,
// LSB, coarse, 16 bit) dropped, the usual abbreviations where the name is
// longer, its trailing number kept, a head's number after a short mark
// ("R 3", "Dim 3"), and no label twice in one profile.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "core/import/definition.h"

namespace zandrel {

// What the file keeps of a label.
inline constexpr std::size_t kLabelLength = 12;

// The label of a channel of that name; for a channel of a head (head > 0),
// a short mark of its function, or of its name where its function has none,
// and the head's number.
std::string DeskLabel(std::string_view name, ChannelFunction function = ChannelFunction::None, int head = 0);

// A label that repeats an earlier one, letter case ignored, is made again
// from its name (names[i] for labels[i]) without a word before its last
// ("Col Whl Mode" beside "Col Whl Rot"), else with a number: the second
// "Colour Wheel" becomes "Colour Whl 2".
void MakeLabelsDistinct(std::vector<std::string>& labels, const std::vector<std::string>& names);

// Whether no word of label is a word of name cut short: a word that begins
// another one is one of the abbreviations or head marks.
bool IsWholeWordsLabel(std::string_view label, std::string_view name);

}  // namespace zandrel

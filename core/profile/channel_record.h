// SPDX-License-Identifier: MIT
// The channel records of the profile's DMX section: one line for an 8-bit
// channel, two for a 16-bit one (main record for the high byte, then the
// low-byte record), each built from the cells of one channel grid row. The
// writer (profile_writer.h) asks for them row by row.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "core/profile/channel_row.h"

namespace zandrel {

// One record's text, without the line end.
using ChannelRecord = std::string;

// The record's code letter for a "channel type" cell, matched whole and
// case-sensitively. The low-byte record takes the 8-bit code.
struct ChannelCodeEntry {
  std::string_view channelType;
  std::string_view eightBit;
  std::string_view sixteenBitMain;
};

inline constexpr std::array<ChannelCodeEntry, 3> kChannelCodes = {{
    {kHtpChannelType, "H", ""},
    {kFadeableChannelType, "L", "s"},
    {kIndexedChannelType, "I", "S"},
}};

// Empty for any text not in kChannelCodes.
std::string_view ChannelCode(std::string_view channelType, bool sixteenBitMain);

// The text up to the first ">" or blank; the whole text when it has neither.
// A view into text, which must outlive it.
std::string_view LeadingCode(std::string_view text);

// Leading blanks dropped, the first 12 characters kept, in double quotes.
std::string QuoteLabel(std::string_view label);

// True when the "dmx2" cell converts to a number; sixteenBit then tells
// whether that number is above 0. A row whose cell does not convert has no
// record at all.
bool ReadDmx2(std::string_view dmx2, bool& sixteenBit);

// The main record (lowByte false) or the low-byte record of a row; nothing
// when the row's "dmx2" cell does not convert to a number.
std::optional<ChannelRecord> EncodeChannelRecord(const ChannelRow& row, bool lowByte);

}  // namespace zandrel

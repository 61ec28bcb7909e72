// SPDX-License-Identifier: MIT
#include "core/profile/channel_record.h"

#include <algorithm>

#include "core/common/numbers.h"
#include "core/profile/utf8.h"

namespace zandrel {
namespace {

constexpr std::size_t kLabelCharacters = 12;

std::string LevelNumeral(std::string_view cell) { return PlainNumeral(LeadingNumber(cell)); }

}  // namespace

// An empty result can also mean a known type: the HTP type has no 16-bit main code.
std::string_view ChannelCode(std::string_view channelType, bool sixteenBitMain) {
  for (const ChannelCodeEntry& entry : kChannelCodes) {
    if (entry.channelType == channelType) {
      return sixteenBitMain ? entry.sixteenBitMain : entry.eightBit;
    }
  }
  return {};
}

// "61> B (right)" gives "61" and "N - normal" gives "N"; a text that begins with a blank gives an
// empty code.
std::string_view LeadingCode(std::string_view text) { return text.substr(0, text.find_first_of("> ")); }

std::string QuoteLabel(std::string_view label) {
  // A label of blanks only finds no other character; the minimum then drops all of it, which
  // leaves a pair of quotes.
  label.remove_prefix(std::min(label.find_first_not_of(' '), label.size()));
  std::size_t bytes = 0;
  for (std::size_t characters = 0; characters < kLabelCharacters && bytes < label.size(); ++characters) {
    // Steps by whole characters, so the limit of 12 counts characters rather than bytes and the
    // cut does not split one.
    bytes += FirstUtf8Character(label.substr(bytes)).length;
  }
  return '"' + std::string(label.substr(0, bytes)) + '"';
}

bool ReadDmx2(std::string_view dmx2, bool& sixteenBit) {
  double number = 0;
  // On failure sixteenBit keeps the value the caller gave it.
  if (!ParseWholeDecimal(dmx2, number)) {
    return false;
  }
  sixteenBit = number > 0;
  return true;
}

// A low-byte record is built even when "dmx2" is 0, so the caller decides whether the row needs
// one.
std::optional<ChannelRecord> EncodeChannelRecord(const ChannelRow& row, bool lowByte) {
  bool sixteenBit = false;
  if (!ReadDmx2(row[kColDmx2], sixteenBit)) {
    return std::nullopt;
  }
  // For a "FADEABLE LTP" row with "dmx2" at 2, the main record takes "s" and the low-byte record
  // "L".
  const std::string_view code = ChannelCode(row[kColChannelType], sixteenBit && !lowByte);

  ChannelRecord record;
  if (lowByte) {
    // Zeros stand in the places of key and wheel, and the address comes from "dmx2" instead of
    // "dmx1".
    record.append("0 0 ").append(code).append(" ").append(LeadingCode(row[kColDmx2]));
  } else {
    record.append(LeadingCode(row[kColKey]))
        .append(" ")
        .append(LeadingCode(row[kColWheel]))
        .append(" ")
        .append(code)
        .append(" ")
        .append(LeadingCode(row[kColDmx1]));
  }
  // Both records share this tail. Curve and inversion have no blank between them: "1 - Linear" and
  // "N - normal" give "1N".
  record.append(" ")
      .append(LeadingCode(row[kColRatio]))
      .append(" ")
      .append(LeadingCode(row[kColCurve]))
      .append(LeadingCode(row[kColInversion]))
      .append(" ")
      .append(LeadingCode(row[kColAttributeType]))
      .append(" 1 ")
      .append(QuoteLabel(row[kColAttributeLabel]))
      .append(" ")
      .append(LevelNumeral(row[kColLocate]))
      .append(" ")
      .append(LevelNumeral(row[kColHighlight]))
      .append(" ")
      .append(LevelNumeral(row[kColLowlight]))
      .append("  ;")
      .append(row[kColComment]);
  return record;
}

}  // namespace zandrel

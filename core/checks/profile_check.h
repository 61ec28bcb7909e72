// SPDX-License-Identifier: MIT
// Checks of the entered data: what the desk would reject or misread in a
// profile, as complaints for the red error labels of the wizard's pages.
// Checks never block anything; the window shows their texts and moves on.
// Cells are read as the writer reads them: the code at the front of a choice
// text or bare code for "dmx1", "dmx2", key, wheel and ratio, the leading
// number for the three levels, the channel type as a whole text.
//
// What each check enforces:
// - manufacturer and model: not empty once blanks at both ends are removed;
// - name on desk: not empty once trimmed, and no blank or tab anywhere, as
//   the DEVICE line carries it untrimmed;
// - fixture kind: one of the three buttons selected;
// - pan 1 to 719 and tilt 1 to 359 degrees, each a plain whole numeral, since
//   the MIRROR line carries the text as typed (" 540", "540.0" or "abc" are
//   complaints). Skipped when "Other kind of fixture" is selected: the wizard
//   then sets both boxes to 0 and disables them;
// - "dmx1": a whole numeral of at least 1; an empty cell, 0, a negative
//   number or any other text count as zero;
// - offsets in use are "dmx1" of every row and "dmx2" of every 16-bit row
//   ("dmx2" converts to more than 0). An offset taken by an earlier row, or
//   twice by the same row, is a duplicate on that row. An offset above 512,
//   the last channel of a DMX universe, is flagged on its row and takes no
//   part in the search for unused offsets: every gap from 1 up to the highest
//   offset in use that no row takes is one complaint, so a single mistyped
//   500 gives one line, not 500;
// - "dmx2" must convert to a number, else the row gets no record at all;
// - the channel count: not above 512, as the file's MAXDMX is 512 less it;
// - at most one HTP row (every later one is flagged), and no 16-bit HTP row;
// - wheel 1 or 61; key a whole numeral 1 to 20;
// - key assignment: the same key on the same wheel in two rows is a
//   duplicate on the later row; rows with an invalid key or wheel take no
//   part;
// - ratio a whole numeral 1 to 100. The editor also stores 0, mostly from an
//   emptied field, so 0 is flagged as the message's own bound says;
// - locate, highlight, lowlight: the number the writer writes must be a whole
//   number -1 to 255. The messages say 0-255, but -1 is what the editor
//   stores for "no value", so it is accepted;
// - channel type: one of the three choice texts, exactly;
// - attribute label: what the file keeps of it, 12 characters after the
//   blanks at its start, is all of it;
// - characters, in every field and cell: no control character (the
//   multi-line texts may hold their line breaks and tabs), and none that the
//   file's code page lacks, which the writer would write as "?". A row gets
//   one complaint of each kind, whichever of its cells holds it.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "core/common/wizard_pages.h"

namespace zandrel {

struct FixtureProfile;

// The degrees the desk takes, from 1 up to these.
inline constexpr int kMostPanDegrees = 719;
inline constexpr int kMostTiltDegrees = 359;

struct Complaint {
  int page;     // a Page
  int gridRow;  // channels[i] is grid row i + 1; 0 when not about one row
  std::string text;

  bool operator==(const Complaint&) const = default;
};

// Every complaint about the profile, ordered by page, then grid row (the
// channel count and the unused offsets, about no row, lead page 2), then
// within a row: zero "dmx1", offset above 512, "dmx2" not a number, second
// HTP, 16-bit HTP, wheel, key, key assignment, label cut, ratio, locate, highlight,
// lowlight, channel type, duplicated offset, control character, character
// the file cannot hold. The character complaints of a page's fields follow
// its other complaints. kindSelected tells whether any kind button is
// selected, which the profile's OtherKind cannot.
std::vector<Complaint> CheckProfile(const FixtureProfile& profile, bool kindSelected);

class ChannelChecks;

// Complaints as the error labels show them: each page's first ones in
// order, and how many each page has.
struct ComplaintDigest {
  std::vector<Complaint> listed;
  std::vector<int> counts;  // by page
};

// What CheckProfile says, at most `most` complaints listed per page, the
// channel page's from channelRows (which follow the channel grid) instead of
// profile.channels.
ComplaintDigest CheckProfileDigest(const FixtureProfile& profile, bool kindSelected, const ChannelChecks& channelRows,
                                   std::size_t most);
// Every complaint listed, and counted by page.
ComplaintDigest DigestOf(const std::vector<Complaint>& complaints);

}  // namespace zandrel

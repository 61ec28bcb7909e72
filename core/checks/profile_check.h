// SPDX-License-Identifier: MIT
// What the desk would reject or misread in a profile, as complaints for the
// pages' red error labels; they never block anything. Cells are read as the
// writer reads them.
//
// The rules, and why where it is not plain:
// - manufacturer, model: not blank;
// - name on desk: not blank, no blank or tab anywhere (DEVICE carries it
//   untrimmed);
// - fixture kind: a button selected;
// - pan 1 to 719, tilt 1 to 359, plain whole numerals, as MIRROR carries the
//   text as typed; skipped for "Other kind of fixture", which sets both to 0;
// - "dmx1": a whole numeral of at least 1;
// - offsets ("dmx1", and "dmx2" of 16-bit rows): a duplicate is flagged on
//   the later row; one above 512 on its row; each gap below the highest
//   offset is one complaint, so a mistyped 500 gives one line, not 500;
// - "dmx2": a number, else the row gets no record;
// - channel count: at most 512, as MAXDMX is 512 less it;
// - one HTP row at most, none 16-bit;
// - wheel 1 or 61; key 1 to 20; a key twice on a wheel is flagged on the
//   later row;
// - ratio 1 to 100 (0, which an emptied field stores, is flagged);
// - locate, highlight, lowlight: -1 to 255 (-1 is the editor's "no value");
// - channel type: one of the three choice texts, exactly;
// - attribute label: no more than the file keeps (12 characters after the
//   leading blanks);
// - characters: no control character (but line breaks and tabs in the
//   multi-line texts) and none outside the code page, which would be
//   written as "?"; one complaint of each kind per row.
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

// Every complaint, by page, then grid row (those about no row first), then
// in the order of the rules above, a page's character complaints last.
// kindSelected: whether any kind button is selected, which OtherKind does
// not tell.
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

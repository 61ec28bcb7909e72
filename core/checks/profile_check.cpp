// SPDX-License-Identifier: MIT
#include "core/checks/profile_check.h"

#include <algorithm>
#include <iterator>
#include <limits>
#include <optional>
#include <string_view>
#include <utility>

#include "core/checks/channel_checks.h"
#include "core/checks/profile_fields.h"
#include "core/common/numbers.h"
#include "core/common/text_cleaning.h"
#include "core/common/wizard_pages.h"
#include "core/profile/windows1252.h"

namespace zandrel {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The number of a text that is a plain whole numeral within the bounds.
std::optional<int> NumeralWithin(std::string_view text, int lowest, int highest) {
  int value = 0;
  // The value is compared only once parsing has succeeded, and both bounds are allowed: with 1 to
  // 719, "719" gives 719 and "720" gives nullopt.
  if (!ParsePlainInteger(text, value) || value < lowest || value > highest) {
    return std::nullopt;
  }
  return value;
}

// Characters that would reach the file as control characters or as "?".
void CheckCharacters(const FixtureProfile& profile, int page, std::vector<Complaint>& complaints) {
  for (const ProfileField& field : kProfileFields) {
    // Only fields of the asked page that count as typed are looked at, so calling this once per
    // page names each field under its own page.
    if (field.page != page || !field.Typed()) {
      continue;
    }
    // The table holds pointers to members, so one loop reads whichever text of the profile an
    // entry names. Both tests below run on it, and one text can earn both complaints.
    const std::string& text = profile.*field.value;
    if (NeedsCleaning(text, field.Box())) {
      complaints.push_back({page, 0, std::string(field.complaintName) + " cannot contain control characters!"});
    }
    if (!FitsWindows1252(text)) {
      complaints.push_back(
          {page, 0, std::string(field.complaintName) + " has a character the file cannot hold (written as ?)!"});
    }
  }
}

void CheckGeneral(const FixtureProfile& profile, bool kindSelected, std::vector<Complaint>& complaints) {
  const auto complain = [&complaints](const char* text) { complaints.push_back({kGeneralPage, 0, text}); };
  if (Trimmed(profile.manifacturer).empty()) {
    complain("Manifacturer cannot be empty!");
  }
  if (Trimmed(profile.model).empty()) {
    complain("Model cannot be empty!");
  }
  // The first test catches the empty name, for which any_of finds nothing; the second rejects a
  // blank anywhere, at the ends too, so "Spot 1" and "Spot " are both refused.
  if (Trimmed(profile.nameondesk).empty() ||
      std::any_of(profile.nameondesk.begin(), profile.nameondesk.end(), IsBlank)) {
    complain("Name on desk cannot contain spaces or be empty!");
  }
  if (!kindSelected) {
    complain("Please choose type of fixture!");
  }
}

// Whether a complaint's text ends with "1 to <most>!".
consteval bool SaysOneTo(std::string_view text, int most) {
  // Drops the closing "!" and then takes the digits of most off the end, last one first: for 719
  // the loop removes 9, 1 and 7, which leaves a tail that must end in " 1 to ". A longer number
  // such as 1719 fails there, as its leading 1 is still in place.
  std::string_view tail = text.substr(0, text.size() - 1);
  for (; most > 0; most /= 10) {
    if (tail.empty() || tail.back() != '0' + most % 10) {
      return false;
    }
    tail.remove_suffix(1);
  }
  return text.back() == '!' && tail.ends_with(" 1 to ");
}

constexpr const char* kPanComplaint = "Pan degrees must be 1 to 719!";
constexpr const char* kTiltComplaint = "Tilt degrees must be 1 to 359!";
// The limits stand as digits in the texts, so changing kMostPanDegrees or kMostTiltDegrees without
// the wording stops the build.
static_assert(SaysOneTo(kPanComplaint, kMostPanDegrees) && SaysOneTo(kTiltComplaint, kMostTiltDegrees));

void CheckDegrees(const FixtureProfile& profile, bool kindSelected, std::vector<Complaint>& complaints) {
  // The kind exempts a fixture from the degree checks only once it has been selected; until then
  // profile.kind is not relied on and both spans are checked.
  if (kindSelected && profile.kind == FixtureKind::OtherKind) {
    return;
  }
  if (!NumeralWithin(profile.degreespan, 1, kMostPanDegrees)) {
    complaints.push_back({kPanTiltPage, 0, kPanComplaint});
  }
  if (!NumeralWithin(profile.degreestilt, 1, kMostTiltDegrees)) {
    complaints.push_back({kPanTiltPage, 0, kTiltComplaint});
  }
}

// The complaints about a page's fields, in their order.
void CheckFieldPage(const FixtureProfile& profile, bool kindSelected, int page, std::vector<Complaint>& complaints) {
  if (page == kGeneralPage) {
    CheckGeneral(profile, kindSelected, complaints);
  } else if (page == kPanTiltPage) {
    CheckDegrees(profile, kindSelected, complaints);
  }
  // Runs for every page passed in, after the page's own rules. For the texts page it is the only
  // check.
  CheckCharacters(profile, page, complaints);
}

}  // namespace

// Complaints come out in the order general, pan and tilt, channels, texts, the channel rows being
// checked afresh from the profile.
std::vector<Complaint> CheckProfile(const FixtureProfile& profile, bool kindSelected) {
  std::vector<Complaint> complaints;
  CheckFieldPage(profile, kindSelected, kGeneralPage, complaints);
  CheckFieldPage(profile, kindSelected, kPanTiltPage, complaints);
  // The temporary checks only point at profile.channels, which outlives this statement. With the
  // largest possible limit nothing is left out of the list, so its count can be ignored.
  std::vector<Complaint> channelPage =
      ChannelChecks(profile.channels).Complaints(profile.dmxchannels, std::numeric_limits<std::size_t>::max()).listed;
  complaints.insert(complaints.end(), std::make_move_iterator(channelPage.begin()),
                    std::make_move_iterator(channelPage.end()));
  CheckFieldPage(profile, kindSelected, kTextsPage, complaints);
  return complaints;
}

ComplaintDigest CheckProfileDigest(const FixtureProfile& profile, bool kindSelected, const ChannelChecks& channelRows,
                                   std::size_t most) {
  ComplaintDigest digest;
  // One count per page, indexed by page number, so a page without complaints still has its 0.
  digest.counts.assign(kPageCount, 0);
  for (int page = 0; page < kPageCount; ++page) {
    std::vector<Complaint> complaints;
    int& count = digest.counts[static_cast<std::size_t>(page)];
    if (page == kChannelPage) {
      // The limit holds for each page, not for the digest as a whole. The count may exceed what is
      // listed: 40 complaints with a limit of 30 give a count of 40 and 30 entries.
      ListedComplaints rows = channelRows.Complaints(profile.dmxchannels, most);
      complaints = std::move(rows.listed);
      count = rows.count;
    } else {
      CheckFieldPage(profile, kindSelected, page, complaints);
      // Counted before the list is cut, or the count would never exceed most. The min below keeps
      // resize from padding a shorter list with empty complaints.
      count = static_cast<int>(complaints.size());
      complaints.resize(std::min(complaints.size(), most));
    }
    digest.listed.insert(digest.listed.end(), std::make_move_iterator(complaints.begin()),
                         std::make_move_iterator(complaints.end()));
  }
  return digest;
}

ComplaintDigest DigestOf(const std::vector<Complaint>& complaints) {
  // Every complaint is listed here without a limit, so the counts are made by going through the
  // list.
  ComplaintDigest digest{complaints, std::vector<int>(kPageCount, 0)};
  for (const Complaint& complaint : complaints) {
    // A page number outside the range would index past the counts; such a complaint stays listed
    // but is not counted.
    if (complaint.page >= 0 && complaint.page < kPageCount) {
      ++digest.counts[static_cast<std::size_t>(complaint.page)];
    }
  }
  return digest;
}

}  // namespace zandrel

// SPDX-License-Identifier: MIT
#include "core/steps/profile_opening.h"

#include <string>
#include <utility>
#include <vector>

#include "core/common/window_caption.h"
#include "core/grid/text_grid.h"
#include "core/ports/file_input.h"
#include "core/ports/open_dialog.h"
#include "core/profile/profile_reader.h"
#include "core/profile/profile_writer.h"
#include "core/profile/windows1252.h"
#include "core/steps/wizard_steps.h"

namespace zandrel {
namespace {

// As many lines as a box shows on a 1366x768 screen with its details open.
constexpr std::size_t kLossesInReport = 20;

// Used for both refusals in OpenProfileFile and as the base of LossReport, which adds details
// afterwards.
MessageBoxRequest Warning(std::string text) {
  return {std::move(text), kWindowCaption, MessageButtons::Ok, MessageIcon::Warning, MessageAnswer::Ok};
}

// The No at the end is the default answer, so entered data is not given up without a deliberate
// Yes.
MessageBoxRequest OpenQuestion(const std::string& path) {
  return {"Are you sure you want to open " + path + "? " + std::string(kDataLostWarning), kWindowCaption,
          MessageButtons::YesNo, MessageIcon::Warning, MessageAnswer::No};
}

// The first losses in the text, so that the box fits any screen; all that
// were listed in the details.
MessageBoxRequest LossReport(const std::string& path, const ProfileReading& reading) {
  std::string text = "File " + path + " has been opened, but not all of it could be taken:";
  std::string details;
  for (std::size_t index = 0; index < reading.losses.size(); ++index) {
    const std::string line = NoteText(reading.losses[index]);
    if (index < kLossesInReport) {
      text += "\n" + line;
    }
    details += (index == 0 ? "" : "\n") + line;
  }
  // The losses the reader only counted go into the total as well. With 25 listed and 5 unlisted,
  // the total is 30: the text shows 20 lines and "and 10 more", the details show all 25 and "and 5
  // more".
  const std::size_t losses = reading.losses.size() + reading.unlistedLosses;
  if (losses > kLossesInReport) {
    text += "\nand " + std::to_string(losses - kLossesInReport) + " more";
  }
  MessageBoxRequest report = Warning(std::move(text));
  if (losses > kLossesInReport) {
    if (reading.unlistedLosses > 0) {
      details += "\nand " + std::to_string(reading.unlistedLosses) + " more";
    }
    report.details = std::move(details);
  }
  return report;
}

// Rows past the grid's last one are left out, and said so.
void KeepRowsTheGridTakes(ProfileReading& reading) {
  // Needs a reading that holds a profile, which OpenProfileFile has checked by the time it calls
  // this.
  std::vector<ChannelRow>& channels = reading.profile->channels;
  const auto most = static_cast<std::size_t>(kMostDataRows);
  if (channels.size() > most) {
    // Noted before the resize, while the size still tells how many rows go. The note joins the
    // reader's own losses, so LossReport counts and lists it like them.
    reading.losses.push_back({0, std::to_string(channels.size() - most) + " channel rows after the first " +
                                     std::to_string(most) + " left out: the grid holds no more"});
    channels.resize(most);
  }
}

// Every value but the channel rows, the creation note left out; nothing is
// copied, as the window asks after every change.
bool FieldsDiffer(const FixtureProfile& shown, const FixtureProfile& filled) {
  // The creation note is taken off both sides, as it carries the time it was made and would make
  // equal comments look different.
  return shown.manifacturer != filled.manifacturer || shown.model != filled.model ||
         shown.nameondesk != filled.nameondesk || shown.kind != filled.kind || shown.degreespan != filled.degreespan ||
         shown.degreestilt != filled.degreestilt || shown.dmxchannels != filled.dmxchannels ||
         shown.patchdisplay != filled.patchdisplay ||
         WithoutCreationNote(shown.morecomment) != WithoutCreationNote(filled.morecomment);
}

// Whether the grid's data rows are rows, cell for cell, up to the first
// difference.
bool GridHoldsRows(const TextGrid& grid, const std::vector<ChannelRow>& rows) {
  // Rows() counts the header row too, hence the 1 taken off. Once the counts agree, the loop below
  // cannot ask for a row the grid does not have.
  if (static_cast<std::size_t>(grid.Rows() - 1) != rows.size()) {
    return false;
  }
  for (std::size_t index = 0; index < rows.size(); ++index) {
    for (int col = 0; col < kChannelColumnCount; ++col) {
      // The header takes grid row 0, so rows[0] is compared with grid row 1.
      if (grid.TextMatrix(static_cast<int>(index) + 1, col) != rows[index][static_cast<std::size_t>(col)]) {
        return false;
      }
    }
  }
  return true;
}

}  // namespace

OpenDialogRequest ProfileOpenRequest(const LastProfileFolder& lastFolder) {
  return {kWindowCaption, kProfileFilter, lastFolder.Folder()};
}

bool HoldsEnteredData(const FixtureProfile& shown, const FixtureProfile& filled) {
  return FieldsDiffer(shown, filled) || shown.channels != filled.channels;
}

// The channels in shownFields are ignored, since FieldsDiffer does not look at them; they may be
// empty or out of date.
bool HoldsEnteredData(const FixtureProfile& shownFields, const TextGrid& channelGrid, const FixtureProfile& filled) {
  return FieldsDiffer(shownFields, filled) || !GridHoldsRows(channelGrid, filled.channels);
}

std::optional<FixtureKind> KindButtonFor(const FixtureProfile& profile) {
  const PanTiltSetting other = PanTiltDefaults(FixtureKind::OtherKind);
  // An OtherKind profile with a pan of "540" gets no button, because selecting that button stands
  // for "0" and "0". The other kinds keep their button whatever their degrees are.
  if (profile.kind == FixtureKind::OtherKind &&
      (profile.degreespan != other.degreespan || profile.degreestilt != other.degreestilt)) {
    return std::nullopt;
  }
  return profile.kind;
}

// One other file gives "the other 1 was left out", three give "the other 3 were left out".
MessageBoxRequest OnlyTheFirstFileOpened(const std::string& path, std::size_t others) {
  return {"Only " + ReadableBytes(path) + " has been opened: a drop opens one file, and the other " +
              std::to_string(others) + (others == 1 ? " was" : " were") + " left out.",
          kWindowCaption, MessageButtons::Ok, MessageIcon::Information, MessageAnswer::Ok};
}

// Everything that can refuse the file comes before the question, so the user is not asked to give
// up data for a file that cannot be used. Each early return hands back an empty ProfileOpening,
// which tells the caller to leave the pages alone.
ProfileOpening OpenProfileFile(const std::string& path, bool holdsEnteredData, const ProfileOpeningPorts& ports) {
  // The name as the file system holds it, which need not be UTF-8.
  const std::string shownPath = ReadableBytes(path);
  std::string bytes;
  std::string error;
  // Reads with the path's own bytes; shownPath is for messages only and may no longer name the
  // file.
  if (!ports.files.ReadAll(path, kLargestProfileBytes, bytes, error)) {
    ports.messages.Show(Warning("File " + shownPath + " could not be opened: " + error));
    return {};
  }
  ProfileReading reading = ReadProfile(bytes);
  if (!reading.profile) {
    ports.messages.Show(Warning("File " + shownPath + " could not be opened: " + NoteText(reading.failure)));
    return {};
  }
  KeepRowsTheGridTakes(reading);
  // Without entered data the question is skipped, and any answer other than Yes counts as a
  // refusal.
  if (holdsEnteredData && ports.messages.Show(OpenQuestion(shownPath)) != MessageAnswer::Yes) {
    return {};
  }
  ProfileOpening opening;
  // Only the profile is moved out; the losses stay in reading, where LossReport still needs them.
  opening.profile = std::move(reading.profile);
  if (!reading.losses.empty()) {
    opening.lossReport = LossReport(shownPath, reading);
  }
  return opening;
}

}  // namespace zandrel

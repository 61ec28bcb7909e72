// SPDX-License-Identifier: MIT
#include "core/profile/interrupted_save_offer.h"

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/common/window_caption.h"
#include "core/ports/file_input.h"
#include "core/ports/file_output.h"
#include "core/ports/interrupted_saves.h"
#include "core/ports/message_boxes.h"
#include "core/ports/saved_range_table.h"
#include "core/profile/profile_reader.h"

namespace zandrel {
namespace {

// Saves rewrite profiles and range tables in place.
constexpr std::size_t kLargestCopyBytes = std::max(kLargestProfileBytes, kMaxRangeTableFileBytes);

MessageBoxRequest Message(std::string text, MessageIcon icon) {
  return {std::move(text), kWindowCaption, MessageButtons::Ok, icon, MessageAnswer::Ok};
}

// No is the default answer, the one that changes neither the file nor the copy.
MessageBoxRequest Question(const InterruptedSave& save) {
  return {"A save of " + save.target +
              " was interrupted before it was finished. The file as it was before that "
              "save is kept in " +
              save.copy + ".\n\nPut that copy back in place of " + save.target +
              "? No leaves the file as it is now, and the copy where it is.",
          kWindowCaption, MessageButtons::YesNo, MessageIcon::Warning, MessageAnswer::No};
}

// Files another user could have planted are never put back.
MessageBoxRequest IgnoredMessage(const std::vector<std::string>& ignored) {
  std::string text = "These records of interrupted saves were ignored, as someone else may have planted them:";
  for (const std::string& line : ignored) {
    text += "\n" + line;
  }
  return Message(std::move(text), MessageIcon::Warning);
}

// Commit is reached only after a Write that succeeded. On any failure the sink is destroyed
// uncommitted, which leaves the target as it was, and error holds the reason.
bool WriteBack(FileOutput& output, const std::string& path, const std::string& bytes, std::string& error) {
  const std::unique_ptr<FileSink> sink = output.Create(path, error);
  return sink != nullptr && sink->Write(bytes, error) && sink->Commit(error);
}

// True when the copy was put back.
bool Offer(const InterruptedSaveOfferPorts& ports, const InterruptedSave& save) {
  std::string copy;
  std::string error;
  // A copy that cannot be read is reported but not forgotten, so its record and the file stay for
  // another try.
  if (!ports.files.ReadAll(save.copy, kLargestCopyBytes, copy, error)) {
    ports.messages.Show(Message(
        "The copy " + save.copy + " that an interrupted save left of " + save.target + " could not be read: " + error,
        MessageIcon::Warning));
    return false;
  }
  std::string now;
  std::string unread;
  // A target that already equals the copy has nothing to restore, so the copy is removed without a
  // question. A target that is missing or unreadable fails ReadAll and still leads to the
  // question; the reason in unread is not shown.
  if (ports.files.ReadAll(save.target, kLargestCopyBytes, now, unread) && now == copy) {
    ports.saves.Forget(save, true);
    return false;
  }
  if (ports.messages.Show(Question(save)) != MessageAnswer::Yes) {
    // Any answer but Yes ends the offers of this copy, but false keeps it on disk, as the question
    // promises.
    ports.saves.Forget(save, false);
    return false;
  }
  if (!WriteBack(ports.output, save.target, copy, error)) {
    ports.messages.Show(
        Message("File " + save.target + " could not be written: " + error + ". The copy stays in " + save.copy + ".",
                MessageIcon::Warning));
    return false;
  }
  // The copy is removed only once the commit has succeeded; done earlier, a failed write would
  // lose the old contents.
  ports.saves.Forget(save, true);
  ports.messages.Show(Message("File " + save.target + " has been put back as it was.", MessageIcon::Information));
  return true;
}

}  // namespace

void OfferInterruptedSaves(const InterruptedSaveOfferPorts& ports) {
  const FoundInterruptedSaves found = ports.saves.Find();
  if (!found.ignored.empty()) {
    ports.messages.Show(IgnoredMessage(found.ignored));
  }
  // Putting one copy back is a whole save, which makes the other copies of
  // that file stale.
  std::set<std::string> putBack;
  for (const InterruptedSave& save : found.offers) {
    // The set is checked first, so Offer never runs for a target already put back. With two copies
    // of one file, declining the first still brings up the second, while restoring the first skips
    // the second, which is then neither asked about nor forgotten here.
    if (putBack.count(save.target) == 0 && Offer(ports, save)) {
      putBack.insert(save.target);
    }
  }
}

}  // namespace zandrel

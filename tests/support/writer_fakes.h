// The writer's other ports for tests, and reading written files back.
#pragma once

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/ports/ports.h"
#include "core/profile/fixture_profile.h"
#include "core/ports/save_dialog.h"
#include "tests/support/sample_profile.h"

namespace zandrel {

// Records every member used, in order, and answers ShowSave as scripted.
class ScriptedSaveDialog : public SaveFileDialog {
 public:
  void SetDialogTitle(const std::string& title) override { calls.push_back("DialogTitle=" + title); }
  void SetFilter(const std::string& filter) override { calls.push_back("Filter=" + filter); }
  // Logged in decimal: flags of 6 become "Flags=6".
  void SetFlags(int flags) override { calls.push_back("Flags=" + std::to_string(flags)); }
  void SetCancelError(bool cancelError) override {
    calls.push_back(std::string("CancelError=") + (cancelError ? "true" : "false"));
  }
  void SetFileName(const std::string& fileName) override {
    calls.push_back("FileName=" + fileName);
    fileName_ = fileName;
  }
  bool ShowSave() override {
    calls.push_back("ShowSave");
    // Overwrites the name given to SetFileName, also on cancel, when FileName then returns an
    // empty string. The earlier name survives only in calls.
    fileName_ = confirms ? chosenPath : std::string();
    return confirms;
  }
  std::string FileName() const override {
    // The question mark tells a read from the "FileName=" entry of a set.
    calls.push_back("FileName?");
    return fileName_;
  }

  bool confirms = true;
  std::string chosenPath;
  // Mutable because the const FileName logs here too.
  mutable std::vector<std::string> calls;

 private:
  std::string fileName_;
};

// Records every box and gives every one the same answer.
class RecordingMessageBoxes : public MessageBoxes {
 public:
  MessageAnswer Show(const MessageBoxRequest& request) override {
    shown.push_back(request);
    return answer;
  }

  std::vector<MessageBoxRequest> shown;
  // Read at each Show, so a change applies from the next box on.
  MessageAnswer answer = MessageAnswer::Ok;
};

class FixedClock : public Clock {
 public:
  explicit FixedClock(LocalDateTime when) : when_(when) {}
  LocalDateTime Now() const override { return when_; }
  // Constant, so the difference between two calls is always 0.
  std::uint64_t Ticks() const override { return 0; }

 private:
  LocalDateTime when_;
};

inline std::string ReadFileBytes(const std::string& path) {
  // Binary mode keeps CR LF pairs as they are on platforms whose text mode would translate them. A
  // file that cannot be opened reads as an empty string.
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The path is joined by the compiler, so ZANDREL_TEST_DATA_DIR must be defined as a string
// literal.
inline std::string Spot250GoldenBytes() { return ReadFileBytes(ZANDREL_TEST_DATA_DIR "/spot250.R20"); }

}  // namespace zandrel

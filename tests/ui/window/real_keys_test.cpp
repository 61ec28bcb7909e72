// SPDX-License-Identifier: MIT
// The real program under a real X server, driven by the keys a user presses:
// each test starts its own Xvfb (on a display it picks itself) with a small
// window manager, runs the program there on a profile of its own folder and
// types with xdotool, so the keys go through the window system as a
// keyboard's do. Skipped, with the reason, where no X server can be started.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/golden_files.h"

extern char** environ;

namespace zandrel {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

bool OnPath(const std::string& program) {
  return std::system(("command -v " + program + " >/dev/null 2>&1").c_str()) == 0;
}

// A child process, ended when it goes out of scope.
class Child {
 public:
  // Starts program with arguments and the environment with extra set;
  // fdOut, when not -1, becomes the child's descriptor 3.
  Child(const std::vector<std::string>& command, const std::vector<std::string>& extra, int fdOut = -1) {
    std::vector<std::string> environment(extra);
    for (char** entry = environ; *entry != nullptr; ++entry) {
      environment.emplace_back(*entry);
    }
    std::vector<char*> argv;
    for (const std::string& part : command) {
      argv.push_back(const_cast<char*>(part.c_str()));
    }
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (std::string& entry : environment) {
      envp.push_back(entry.data());
    }
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (fdOut != -1) {
      posix_spawn_file_actions_adddup2(&actions, fdOut, 3);
    }
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    if (posix_spawnp(&pid_, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) {
      pid_ = -1;
    }
    posix_spawn_file_actions_destroy(&actions);
  }
  ~Child() {
    if (pid_ > 0) {
      ::kill(pid_, SIGTERM);
      ::waitpid(pid_, nullptr, 0);
    }
  }
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;

  bool Started() const { return pid_ > 0; }
  bool Running() const { return pid_ > 0 && ::waitpid(pid_, nullptr, WNOHANG) == 0; }

 private:
  pid_t pid_ = -1;
};

class RealKeysTest : public testing::Test {
 protected:
  void SetUp() override {
    for (const char* tool : {"Xvfb", "xdotool", "openbox", "xprop"}) {
      if (!OnPath(tool)) {
        GTEST_SKIP() << tool << " is not installed (scripts/setup.sh installs it), so no X server can be started";
      }
    }
    std::array<int, 2> pipe{};
    ASSERT_EQ(::pipe(pipe.data()), 0);
    // Xvfb picks a free display itself and writes its number, so tests
    // running side by side never share one.
    xvfb_.emplace(
        std::vector<std::string>{"Xvfb", "-displayfd", "3", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"},
        std::vector<std::string>{}, pipe[1]);
    ::close(pipe[1]);
    std::string number;
    char digit = 0;
    while (::read(pipe[0], &digit, 1) == 1 && digit != '\n') {
      number += digit;
    }
    ::close(pipe[0]);
    if (!xvfb_->Started() || number.empty()) {
      GTEST_SKIP() << "Xvfb could not be started here";
    }
    display_ = ":" + number;
    windowManager_.emplace(std::vector<std::string>{"openbox"}, std::vector<std::string>{"DISPLAY=" + display_});
    // A window mapped before the manager runs stays unmapped under it.
    ASSERT_TRUE(WaitFor([this] {
      return Run("xprop -root _NET_SUPPORTING_WM_CHECK").find("window id") != std::string::npos;
    })) << "openbox did not start";

    folder_ = fs::temp_directory_path() / ("zandrel-real-keys-" + std::to_string(::getpid()) + "-" + number);
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    profile_ = (folder_ / "MAC250.R20").string();
    std::ofstream(profile_, std::ios::binary) << Spot250GoldenBytes();
  }

  void TearDown() override {
    program_.reset();
    windowManager_.reset();
    xvfb_.reset();
    if (!folder_.empty()) {
      fs::remove_all(folder_);
    }
  }

  // The program on the profile, with settings and state of its own; waits
  // for its window, named after the file, and gives it the focus.
  void StartProgram() {
    const std::string home = (folder_ / "home").string();
    program_.emplace(std::vector<std::string>{ZANDREL_PROGRAM, profile_},
                     std::vector<std::string>{"DISPLAY=" + display_, "QT_QPA_PLATFORM=xcb", "HOME=" + home,
                                              "XDG_CONFIG_HOME=" + home + "/config", "XDG_DATA_HOME=" + home + "/data",
                                              "XDG_STATE_HOME=" + home + "/state"});
    ASSERT_TRUE(program_->Started());
    window_ = WaitForWindow("MAC250.R20 - Quorvex - Zandrel");
    ASSERT_FALSE(window_.empty()) << "no window named after the profile; shown: " << VisibleTitles();
    X("windowactivate --sync " + window_);
  }

  // Up to 30 seconds, for a loaded machine.
  static bool WaitFor(const std::function<bool()>& done) {
    for (int attempt = 0; attempt < 300; ++attempt) {
      if (done()) {
        return true;
      }
      std::this_thread::sleep_for(100ms);
    }
    return false;
  }

  // xdotool's output, without its last line end.
  std::string X(const std::string& arguments) const { return Run("xdotool " + arguments); }

  // A command's output on the test's display, without its last line end.
  std::string Run(const std::string& tool) const {
    const std::string command = "DISPLAY=" + display_ + " timeout 10 " + tool + " 2>/dev/null";
    std::string output;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
      std::array<char, 256> buffer{};
      while (std::fgets(buffer.data(), buffer.size(), pipe) != nullptr) {
        output += buffer.data();
      }
      ::pclose(pipe);
    }
    while (!output.empty() && output.back() == '\n') {
      output.pop_back();
    }
    return output;
  }

  // Keys as xdotool names them, one after the other, then time for the
  // program to act on them.
  void Keys(const std::string& keys) {
    X("key --delay 40 " + keys);
    std::this_thread::sleep_for(300ms);
  }
  void Type(const std::string& text) {
    X("type --delay 60 '" + text + "'");
    std::this_thread::sleep_for(300ms);
  }

  std::string WaitForWindow(const std::string& title) const {
    std::string found;
    WaitFor([&] {
      found = X("search --onlyvisible --name '^" + title + "$'");
      return !found.empty();
    });
    return found.substr(0, found.find('\n'));
  }

  std::string Title() const { return X("getwindowname " + window_); }

  // Every visible window of the program but its own, as a dialog or message box would be.
  std::string VisibleTitles() const {
    std::istringstream windows(X("search --onlyvisible --name 'Quorvex'"));
    std::string titles;
    for (std::string id; std::getline(windows, id);) {
      titles += "[" + X("getwindowname " + id) + "]";
    }
    return titles;
  }

  std::string ProfileBytes() const { return ReadFileBytes(profile_); }

  std::optional<Child> xvfb_;
  std::optional<Child> windowManager_;
  std::optional<Child> program_;
  std::string display_;
  fs::path folder_;
  std::string profile_;
  std::string window_;
};

// Step 3 by keyboard, Pan's label typed over and edited, the file saved
// again: every key goes through the X server.
TEST_F(RealKeysTest, StepToTheGridTypeOverALabelAndSaveInPlace) {
  ASSERT_NO_FATAL_FAILURE(StartProgram());
  Keys("alt+n ctrl+Next");  // Step 3, its grid in focus on row 1, "dmx1"
  Keys("Right Right Right Right Right Right");
  Type("Spin");
  Keys("Return");
  EXPECT_TRUE(WaitFor([this] { return Title() == "MAC250.R20* - Quorvex - Zandrel"; })) << Title();
  Keys("Escape F2");  // nothing, then the editor with the old text
  Type("ner");
  Keys("Return ctrl+s");

  EXPECT_TRUE(WaitFor([this] { return Title() == "MAC250.R20 - Quorvex - Zandrel"; })) << "saved: the mark goes";
  EXPECT_EQ(VisibleTitles(), "[MAC250.R20 - Quorvex - Zandrel]") << "no dialog, no box to dismiss";
  const std::string bytes = ProfileBytes();
  EXPECT_NE(bytes.find("E 1 \"Spinner\" 128"), std::string::npos) << bytes;
  EXPECT_EQ(bytes.find("\"Pan\""), std::string::npos);

  // Delete clears the label, Ctrl+Z brings it back; back on Step 1 by keyboard.
  Keys("Delete ctrl+z alt+p ctrl+Prior");
  Type("2");
  Keys("ctrl+s");
  WaitFor([this] { return ProfileBytes().find("Acme2") != std::string::npos; });
  const std::string again = ProfileBytes();
  EXPECT_NE(again.find("\"Spinner\""), std::string::npos);
  EXPECT_NE(again.find("\"Acme2\" \"Spot 250\""), std::string::npos) << "Step 1 shown, its first box in focus";
  EXPECT_TRUE(program_->Running());
}

// Ctrl+Shift+S is Save As: the file dialog comes, Esc leaves it and the
// file as they were; the quit question's Save then writes in place.
TEST_F(RealKeysTest, SaveAsAsksForANameAndTheQuitQuestionSavesInPlace) {
  ASSERT_NO_FATAL_FAILURE(StartProgram());
  const std::string before = ProfileBytes();
  Type("X");  // into the manufacturer box
  Keys("ctrl+shift+s");
  EXPECT_TRUE(WaitFor([this] { return VisibleTitles().find("[Quorvex - Zandrel]") != std::string::npos; }))
      << "no save dialog; shown: " << VisibleTitles();
  Keys("Escape");
  EXPECT_TRUE(WaitFor([this] { return VisibleTitles() == "[MAC250.R20* - Quorvex - Zandrel]"; })) << VisibleTitles();
  EXPECT_EQ(ProfileBytes(), before);

  Keys("alt+c");  // the quit question, its Save by its underlined letter
  EXPECT_TRUE(WaitFor([this] { return VisibleTitles().find("[Quorvex - Zandrel]") != std::string::npos; }))
      << "no quit question; shown: " << VisibleTitles();
  Keys("alt+s");
  EXPECT_TRUE(WaitFor([this] { return !program_->Running(); })) << "the program ends after saving";
  EXPECT_NE(ProfileBytes().find("\"AcmeX\" \"Spot 250\""), std::string::npos) << ProfileBytes();
}

}  // namespace
}  // namespace zandrel

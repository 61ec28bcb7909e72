// SPDX-License-Identifier: MIT
// Starts the wizard and the bare yardstick window alternately, each until
// its first paint, and reports the median time from the start of the
// process to that paint, the peak memory until then and of the whole run,
// and their ratios:
//   startup_compare [RUNS]
// The probes are looked up beside this program; they run on the offscreen
// platform unless QT_QPA_PLATFORM says otherwise.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

struct Run {
  double milliseconds;       // from the start of the process to its first paint
  double wholeMilliseconds;  // to its exit, which also holds what follows the paint
  long paintKilobytes;       // peak memory until the first paint
  long peakKilobytes;        // of the whole run
};

bool RunOnce(const std::string& program, Run& run) {
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) {
    return false;
  }
  const auto start = std::chrono::steady_clock::now();
  const pid_t child = fork();
  if (child == 0) {
    dup2(pipeEnds[1], STDOUT_FILENO);
    close(pipeEnds[0]);
    close(pipeEnds[1]);
    execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  close(pipeEnds[1]);
  if (child < 0) {
    close(pipeEnds[0]);
    return false;
  }
  char line[64] = {};
  const ssize_t length = read(pipeEnds[0], line, sizeof line - 1);
  close(pipeEnds[0]);
  int status = 0;
  rusage usage{};
  if (wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0 || length <= 0) {
    return false;
  }
  char* end = nullptr;
  const std::chrono::nanoseconds painted(std::strtoll(line, &end, 10));
  run.paintKilobytes = std::strtol(end, nullptr, 10);
  run.milliseconds = std::chrono::duration<double, std::milli>(painted - start.time_since_epoch()).count();
  run.wholeMilliseconds = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  run.peakKilobytes = usage.ru_maxrss;
  return true;
}

template <class T>
T Median(std::vector<T> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace

int main(int argc, char* argv[]) {
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 21;
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  const std::filesystem::path folder = std::filesystem::absolute(argv[0]).parent_path();
  const std::string probes[2] = {(folder / "probe_wizard").string(), (folder / "probe_bare").string()};

  std::vector<double> times[2];
  std::vector<double> wholeTimes[2];
  std::vector<long> paintPeaks[2];
  std::vector<long> peaks[2];
  for (int i = 0; i < runs; ++i) {
    for (int probe = 0; probe < 2; ++probe) {
      Run run{};
      if (!RunOnce(probes[probe], run)) {
        std::fprintf(stderr, "%s failed\n", probes[probe].c_str());
        return 1;
      }
      times[probe].push_back(run.milliseconds);
      wholeTimes[probe].push_back(run.wholeMilliseconds);
      paintPeaks[probe].push_back(run.paintKilobytes);
      peaks[probe].push_back(run.peakKilobytes);
    }
  }
  const double time[2] = {Median(times[0]), Median(times[1])};
  const double whole[2] = {Median(wholeTimes[0]), Median(wholeTimes[1])};
  const long paintPeak[2] = {Median(paintPeaks[0]), Median(paintPeaks[1])};
  const long peak[2] = {Median(peaks[0]), Median(peaks[1])};
  std::printf("runs: %d each\n", runs);
  for (int probe = 0; probe < 2; ++probe) {
    std::printf("%s %.1f ms to first paint, %.1f ms to exit, %ld KiB peak to first paint, %ld KiB peak\n",
                probe == 0 ? "wizard:" : "bare:  ", time[probe], whole[probe], paintPeak[probe], peak[probe]);
  }
  std::printf("ratio:  first paint %.2f, exit %.2f, memory to first paint %.2f, memory %.2f\n", time[0] / time[1],
              whole[0] / whole[1], static_cast<double>(paintPeak[0]) / static_cast<double>(paintPeak[1]),
              static_cast<double>(peak[0]) / static_cast<double>(peak[1]));
  return 0;
}

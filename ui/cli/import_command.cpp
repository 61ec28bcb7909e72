// SPDX-License-Identifier: MIT
#include "ui/cli/import_command.h"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <mutex>
#include <optional>
#include <set>
#include <thread>
#include <vector>

#include "core/import/definition_formats.h"
#include "core/import/fixture_import.h"
#include "core/import/head_profiles.h"
#include "core/import/library_paths.h"
#include "core/profile/profile_writer.h"
#include "ui/cli/command_line.h"

namespace zandrel {
namespace {

namespace fs = std::filesystem;

// Turns fixture definitions into profile files without a window: either one mode of one
// definition, or a whole folder of them. Both ways load through LoadDefinition and report to the
// console and by exit status. The folder run goes through phases that must keep their order:
// definitions are converted in parallel, paths and desk names are given out on one thread,
// profiles are written in parallel, and the result is summed up. The phases share one vector of
// outcomes, in which each parallel job changes only its own element, so it needs no lock.
constexpr std::string_view kProgram = "zandrel: ";

// Whole files from the file system, for the readers.
class StreamFileInput : public FileInput {
 public:
  // On failure error holds a phrase without the path, which is left to the caller to add. The
  // buffer is allocated at the full limit even for a small file, so in a parallel run each thread
  // may hold one of that size.
  bool ReadAll(const std::string& path, std::size_t maxBytes, std::string& bytes, std::string& error) override {
    std::ifstream in(fs::path(path), std::ios::binary);
    if (!in) {
      error = "cannot be opened";
      return false;
    }
    // One byte more than allowed tells a file at the limit from one beyond it. With a limit of 4,
    // a file of 4 bytes reads 4 and passes, while one of 9 bytes reads 5 and is refused.
    bytes.resize(maxBytes + 1);
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Reaching the end early sets the eof and fail bits, which is normal for a file shorter than
    // the buffer; only bad() means a read error.
    if (in.bad()) {
      error = "cannot be read";
      return false;
    }
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    if (bytes.size() > maxBytes) {
      // Shifting by 20 turns bytes into whole megabytes: 16777216 becomes 16.
      error = "holds more than " + std::to_string(maxBytes >> 20) + " MB, far more than any fixture definition";
      return false;
    }
    return true;
  }
};

// Reads and parses one definition; the problem names the file.
std::optional<FixtureDefinition> LoadDefinition(const fs::path& path, std::string& problem) {
  // A reader of its own for each call, so parallel calls share nothing here.
  StreamFileInput files;
  DefinitionRead read = ReadDefinitionFile(path.string(), files);
  if (!read.definition) {
    problem = ReadProblemText(read);
  }
  return std::move(read.definition);
}

// A file that points at another the walk reaches anyway.
bool IsRedirect(const fs::path& path) {
  // The file is read only for a format that knows redirects. One that cannot be read counts as no
  // redirect, so it stays in the list and Convert reports its problem.
  const DefinitionFormat* format = FormatOfPath(path.string());
  std::string bytes;
  std::string error;
  StreamFileInput files;
  return format != nullptr && format->isRedirect != nullptr &&
         files.ReadAll(path.string(), format->maxBytes, bytes, error) && format->isRedirect(bytes);
}

// Calls work once for each index below count, in no fixed order, and returns when all calls are
// done. The atomic counter hands each index to a single thread. work must bear being called from
// several threads at once and must not throw, since an exception leaving a pool thread ends the
// program.
void RunInParallel(std::size_t count, const std::function<void(std::size_t)>& work) {
  std::atomic<std::size_t> next{0};
  const auto worker = [&] {
    for (std::size_t index = next++; index < count; index = next++) {
      work(index);
    }
  };
  // hardware_concurrency() may be 0 when the number is unknown, hence the lower bound of 1. The
  // upper bound is at least 1 too, as clamp needs its bounds in order even for a count of 0. With
  // 8 cores and 3 files, 3 threads run.
  const std::size_t threads =
      std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, std::max<std::size_t>(count, 1));
  // A jthread joins when destroyed. The pool is declared after next and worker, so the threads
  // have ended before what they refer to goes away.
  std::vector<std::jthread> pool;
  // Starts at 1 because the calling thread is the first worker.
  for (std::size_t t = 1; t < threads; ++t) {
    pool.emplace_back(worker);
  }
  worker();
}

std::string ModeList(const FixtureDefinition& definition) {
  std::string list;
  for (const DefinitionMode& mode : definition.modes) {
    list += "  " + mode.name + "\n";
  }
  return list;
}

std::string Joined(const std::vector<std::string>& names) {
  std::string text;
  for (const std::string& name : names) {
    text += (text.empty() ? "" : ", ") + name;
  }
  return text;
}

// "<output> head.R20" and "<output> master.R20" of a mode split by its heads.
int ImportHeads(const ImportRequest& request, const FixtureDefinition& definition, const DefinitionMode& mode,
                const ImportPorts& ports, ImportConsole& console) {
  const HeadProfiles split = SplitHeads(definition, mode, fs::path(request.definition).filename().string());
  // A split without a head is a failure even when no problem is given; a missing master is not.
  if (!split.problem.empty() || !split.head) {
    console.err << kProgram << "mode '" << mode.name << "' is not split by heads: "
                << (split.problem.empty() ? "its head cannot be imported" : split.problem) << "\n";
    return kImportSomeSkipped;
  }
  const fs::path output(request.output);
  // The part goes between the stem and the extension: "out/bar.R20" gives "out/bar head.R20" and
  // "out/bar master.R20".
  const auto path = [&](std::string_view part) {
    return (output.parent_path() / (output.stem().string() + " " + std::string(part) + output.extension().string()))
        .string();
  };
  // Pointers to the optionals spare copying the profiles. The head is written first, and a master
  // that then fails leaves the head's file in place.
  for (const auto& [profile, part] : {std::pair{&split.head, "head"}, std::pair{&split.master, "master"}}) {
    std::string error;
    if (*profile && !SaveProfileFile((*profile)->profile, path(part), ports.clock.Now(), ports.files, error)) {
      console.err << kProgram << path(part) << " could not be written: " << error << "\n";
      return kImportSomeSkipped;
    }
  }
  console.out << "Wrote " << path("head") << " (one of " << split.heads << " heads, patched once per cell)"
              << (split.master ? " and " + path("master") : std::string()) << "\n";
  return kImportAllWritten;
}

int ImportOne(const ImportRequest& request, const ImportPorts& ports, ImportConsole& console) {
  std::string problem;
  const std::optional<FixtureDefinition> definition = LoadDefinition(request.definition, problem);
  if (!definition) {
    console.err << kProgram << request.definition << ": " << problem << "\n";
    return kImportSomeSkipped;
  }
  const DefinitionMode* mode = nullptr;
  // Without --mode a definition is imported only if it has a single mode. Several modes count as a
  // usage error, as naming one solves it, whereas a definition without modes is reported as
  // skipped.
  if (!request.mode.empty()) {
    mode = FindMode(*definition, request.mode);
    if (mode == nullptr) {
      console.err << kProgram << request.definition << " has no mode '" << request.mode << "'; its modes are:\n"
                  << ModeList(*definition);
      return kUsageErrorExitCode;
    }
  } else if (definition->modes.size() == 1) {
    mode = &definition->modes.front();
  } else if (definition->modes.empty()) {
    console.err << kProgram << request.definition << " defines no mode\n";
    return kImportSomeSkipped;
  } else {
    console.err << kProgram << request.definition << " has " << definition->modes.size()
                << " modes; choose one with --mode NAME:\n"
                << ModeList(*definition);
    return kUsageErrorExitCode;
  }
  if (request.splitHeads) {
    return ImportHeads(request, *definition, *mode, ports, console);
  }
  const ModeImport import = ImportMode(*definition, *mode, fs::path(request.definition).filename().string());
  if (!import.imported) {
    console.err << kProgram << "mode '" << mode->name << "' cannot be imported: " << import.skipReason << "\n";
    return kImportSomeSkipped;
  }
  std::string error;
  if (!SaveProfileFile(import.imported->profile, request.output, ports.clock.Now(), ports.files, error)) {
    console.err << kProgram << request.output << " could not be written: " << error << "\n";
    return kImportSomeSkipped;
  }
  // Only a note: the profile is already written, and the exit status stays that of a success.
  if (!import.imported->unmatchedChannels.empty()) {
    console.err << kProgram
                << "no preset fits these channels, set as control: " << Joined(import.imported->unmatchedChannels)
                << "\n";
  }
  console.out << "Wrote " << request.output << " (mode " << mode->name << ", "
              << import.imported->profile.channels.size() << " channel rows)\n";
  return kImportAllWritten;
}

// Whether profile is set tells the later phases if the mode is still in the run; once it is empty,
// skipReason is what the summary prints.
struct ModeOutcome {
  std::string mode;
  std::optional<FixtureProfile> profile;
  std::string skipReason;
  std::size_t unmatched = 0;
  std::string path;  // relative to the output folder, once assigned
};

// problem concerns the file as a whole, and modes is empty whenever it is set, so no failure is
// listed twice.
struct DefinitionOutcome {
  std::string file;  // relative to the library folder
  std::string problem;
  std::string manufacturer;
  std::string model;
  std::vector<ModeOutcome> modes;
};

// Runs on several threads at once and changes only its own result. library serves to shorten the
// name for the report, by comparing the paths as text: "/lib/acme/spot.qxf" under "/lib" becomes
// "acme/spot.qxf".
DefinitionOutcome Convert(const fs::path& library, const fs::path& file) {
  DefinitionOutcome outcome;
  outcome.file = file.lexically_relative(library).string();
  const std::optional<FixtureDefinition> definition = LoadDefinition(file, outcome.problem);
  if (!definition) {
    return outcome;
  }
  outcome.manufacturer = definition->manufacturer;
  outcome.model = definition->model;
  for (const DefinitionMode& mode : definition->modes) {
    ModeImport import = ImportMode(*definition, mode, file.filename().string());
    ModeOutcome modeOutcome{mode.name, std::nullopt, std::move(import.skipReason), 0, {}};
    if (import.imported) {
      modeOutcome.unmatched = import.imported->unmatchedChannels.size();
      modeOutcome.profile = std::move(import.imported->profile);
    }
    outcome.modes.push_back(std::move(modeOutcome));
  }
  // Without this a definition with no modes would leave no trace in the summary.
  if (definition->modes.empty()) {
    outcome.problem = "defines no mode";
  }
  return outcome;
}

// The directory iterator promises no order, so the list is sorted. The numbers AssignPaths gives
// depend on it, and the same files should get the same names in each run.
std::vector<fs::path> DefinitionFiles(const fs::path& library) {
  std::vector<fs::path> files;
  std::error_code error;
  for (fs::recursive_directory_iterator it(library, fs::directory_options::skip_permission_denied, error), end;
       !error && it != end; it.increment(error)) {
    const DefinitionFormat* format = FormatOfPath(it->path().string());
    // The tests on the name come first, and IsRedirect last, because it may have to read the whole
    // file.
    if (format != nullptr && format->mayBeDefinition(it->path().string()) && it->is_regular_file(error) &&
        !IsRedirect(it->path())) {
      files.push_back(it->path());
    }
  }
  std::sort(files.begin(), files.end());
  return files;
}

// Paths in library order; a path taken by an earlier mode gets a number,
// and so does a name on the desk another model was given.
void AssignPaths(std::vector<DefinitionOutcome>& outcomes) {
  std::set<std::string> taken;
  DeskNameReservations deskNames;
  for (DefinitionOutcome& outcome : outcomes) {
    for (ModeOutcome& mode : outcome.modes) {
      // A mode that did not convert takes neither a desk name nor a path from the others.
      if (!mode.profile) {
        continue;
      }
      mode.profile->nameondesk = deskNames.Reserve(mode.profile->nameondesk);
      const std::string path = LibraryProfilePath(outcome.manufacturer, outcome.model, mode.mode);
      mode.path = path;
      // insert() reports false in second while the path is taken. The number is put on the
      // original path each time, so a third mode of the same name tries 2, finds it taken and gets
      // 3, not a number upon a number.
      for (int number = 2; !taken.insert(mode.path).second; ++number) {
        mode.path = NumberedProfilePath(path, number);
      }
    }
  }
}

// Shows a count on one terminal line that is rewritten in place. Step may be called from any
// thread. The line is erased by the destructor, so the object's scope has to end before other
// output follows.
class Progress {
 public:
  Progress(ImportConsole& console, std::string_view what, std::size_t total)
      : console_(console), what_(what), total_(total) {}
  void Step() {
    const std::size_t done = ++done_;
    if (console_.errIsTerminal) {
      // The lock keeps the pieces of two threads' lines from mixing; the count itself is atomic.
      const std::lock_guard lock(mutex_);
      console_.err << "\r" << what_ << " " << done << " of " << total_ << std::flush;
    }
  }
  ~Progress() {
    if (console_.errIsTerminal && total_ > 0) {
      // Returns to the start of the line and erases it to its end.
      console_.err << "\r\033[K" << std::flush;
    }
  }

 private:
  ImportConsole& console_;
  // A view, not a copy: the text has to outlive the object, as the string literals passed here do.
  std::string_view what_;
  std::size_t total_;
  std::atomic<std::size_t> done_{0};
  std::mutex mutex_;
};

// Every mode that converted, written where AssignPaths put it; a mode that
// cannot be written loses its profile and says why.
void WriteProfiles(std::vector<DefinitionOutcome>& outcomes, const ImportRequest& request, const ImportPorts& ports,
                   ImportConsole& console) {
  const fs::path outputDir(request.outputDir);
  // Read once, so the profiles of a run share one time and the clock is not called from the
  // threads.
  const LocalDateTime now = ports.clock.Now();
  // The pointers stay valid because no vector of outcomes or modes changes its size while the
  // profiles are written.
  std::vector<ModeOutcome*> toWrite;
  for (DefinitionOutcome& outcome : outcomes) {
    for (ModeOutcome& mode : outcome.modes) {
      if (mode.profile) {
        toWrite.push_back(&mode);
      }
    }
  }
  Progress progress(console, "Writing profiles", toWrite.size());
  RunInParallel(toWrite.size(), [&](std::size_t index) {
    ModeOutcome& mode = *toWrite[index];
    const fs::path target = outputDir / mode.path;
    std::error_code folderError;
    // Several threads may want the same folder. One that already exists is no error, so the error
    // code is tested and not the return value, which is false then.
    fs::create_directories(target.parent_path(), folderError);
    std::string writeError;
    if (folderError) {
      mode.skipReason = "its folder cannot be made: " + folderError.message();
    } else if (!SaveProfileFile(*mode.profile, target.string(), now, ports.files, writeError)) {
      mode.skipReason = "it could not be written: " + writeError;
    }
    if (!mode.skipReason.empty()) {
      // Without its profile the mode is counted as skipped by Summarise, with the reason just set.
      mode.profile.reset();
    }
    progress.Step();
  });
}

// What was written and what was skipped and why; the exit status.
int Summarise(const std::vector<DefinitionOutcome>& outcomes, std::size_t definitions, const ImportRequest& request,
              ImportConsole& console) {
  // definitions counts the files found, including those that failed. A skipped mode is listed like
  // "acme/spot.qxf, mode 'Full': reason", and a single skipped entry is enough to change the exit
  // status.
  std::size_t written = 0;
  std::size_t unmatched = 0;
  std::vector<std::string> skipped;
  for (const DefinitionOutcome& outcome : outcomes) {
    if (!outcome.problem.empty()) {
      skipped.push_back(outcome.file + ": " + outcome.problem);
    }
    for (const ModeOutcome& mode : outcome.modes) {
      if (mode.profile) {
        ++written;
        unmatched += mode.unmatched;
      } else {
        skipped.push_back(outcome.file + ", mode '" + mode.mode + "': " + mode.skipReason);
      }
    }
  }
  console.out << "Wrote " << written << " profiles from " << definitions << " fixture definitions under "
              << request.outputDir << "\n";
  if (unmatched > 0) {
    console.out << unmatched << " channels matched no preset and were set as control\n";
  }
  if (!skipped.empty()) {
    console.out << "Skipped " << skipped.size() << ":\n";
    for (const std::string& line : skipped) {
      console.out << "  " << line << "\n";
    }
  }
  return skipped.empty() ? kImportAllWritten : kImportSomeSkipped;
}

int ImportAll(const ImportRequest& request, const ImportPorts& ports, ImportConsole& console) {
  const fs::path library(request.library);
  std::error_code error;
  // With an error code a missing path gives false and does not throw, so it is answered as a usage
  // error.
  if (!fs::is_directory(library, error)) {
    console.err << kProgram << request.library << " is no folder\n";
    return kUsageErrorExitCode;
  }
  const std::vector<fs::path> files = DefinitionFiles(library);
  // Sized ahead, so each job assigns to an element that is already there; appending from several
  // threads would be a data race.
  std::vector<DefinitionOutcome> outcomes(files.size());
  {
    // The block ends this progress line before the one for writing begins.
    Progress progress(console, "Reading definitions", files.size());
    RunInParallel(files.size(), [&](std::size_t index) {
      outcomes[index] = Convert(library, files[index]);
      progress.Step();
    });
  }
  // Needs the modes of all files at once, and has to finish before writing starts, which takes its
  // targets from the paths given here.
  AssignPaths(outcomes);
  WriteProfiles(outcomes, request, ports, console);
  return Summarise(outcomes, files.size(), request, console);
}

}  // namespace

// The library folder decides: a request without one is for a single definition.
int RunImport(const ImportRequest& request, const ImportPorts& ports, ImportConsole& console) {
  return request.library.empty() ? ImportOne(request, ports, console) : ImportAll(request, ports, console);
}

}  // namespace zandrel

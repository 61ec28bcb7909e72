// SPDX-License-Identifier: MIT
#include "core/import/import_command.h"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <mutex>
#include <optional>
#include <vector>

#include "core/common/run_in_parallel.h"
#include "core/import/definition_formats.h"
#include "core/import/desk_names.h"
#include "core/import/fixture_import.h"
#include "core/import/head_profiles.h"
#include "core/import/library_paths.h"
#include "core/ports/clock.h"
#include "core/ports/file_input.h"
#include "core/ports/file_output.h"
#include "core/ports/profile_tree.h"
#include "core/profile/profile_writer.h"

namespace zandrel {
namespace {

namespace fs = std::filesystem;

// Turns fixture definitions into desk profiles, either one mode into its own file or a whole
// folder into a tree. For one definition the file is loaded, a mode is chosen and the profile
// saved, or a pair of profiles when the mode is split by heads. For a folder, the definitions are
// converted in parallel into outcomes, which are then named, written and summed up. Naming needs
// every conversion finished, since it goes by library order, and writing needs the names. The
// outcomes carry profiles and skip reasons from step to step.
constexpr std::string_view kProgram = "zandrel: ";

// A profile's bytes, kept to be written with the rest of a library.
class BytesSink : public FileSink {
 public:
  // Appending to memory has no failure to report, so the error text stays untouched.
  bool Write(std::string_view bytes, std::string&) override {
    bytes_.append(bytes);
    return true;
  }
  bool Commit(std::string&) override { return true; }
  // Moves the bytes out, so it is called once, after the last write.
  std::string Take() { return std::move(bytes_); }

 private:
  std::string bytes_;
};

// Reads and parses one definition; the problem names the file.
std::optional<FixtureDefinition> LoadDefinition(const fs::path& path, FileInput& input, std::string& problem) {
  DefinitionRead read = ReadDefinitionFile(path.string(), input);
  if (!read.definition) {
    problem = ReadProblemText(read);
  }
  // The definition is a member of a local, which a plain return would copy.
  return std::move(read.definition);
}

// A file that points at another the walk reaches anyway.
bool IsRedirect(const fs::path& path, const DefinitionFormat& format, FileInput& input) {
  std::string bytes;
  std::string error;
  // The null test comes first, so formats without redirects cost no read here. A file that cannot
  // be read counts as no redirect: it stays in the list, and its conversion then reports the
  // reason.
  return format.isRedirect != nullptr && input.ReadAll(path.string(), format.maxBytes, bytes, error) &&
         format.isRedirect(bytes);
}

std::string ModeList(const FixtureDefinition& definition) {
  std::string list;
  for (const DefinitionMode& mode : definition.modes) {
    list += "  " + mode.name + "\n";
  }
  return list;
}

// The separator goes before each name but the first; no names give an empty text.
std::string Joined(const std::vector<std::string>& names) {
  std::string text;
  for (const std::string& name : names) {
    text += (text.empty() ? "" : ", ") + name;
  }
  return text;
}

// "<output> head.R20" and "<output> master.R20" of a mode split by its heads.
ExitCode ImportHeads(const ImportRequest& request, const FixtureDefinition& definition, const DefinitionMode& mode,
                     const ImportPorts& ports, ImportConsole& console) {
  const HeadProfiles split = SplitHeads(definition, mode, fs::path(request.definition).filename().string());
  // A mode can split and still have a head that ImportMode refuses. The problem is empty then, so
  // the message brings its own reason.
  if (!split.problem.empty() || !split.head) {
    console.err << kProgram << "mode '" << mode.name << "' is not split by heads: "
                << (split.problem.empty() ? "its head cannot be imported" : split.problem) << "\n";
    return kDoneInPart;
  }
  const fs::path output(request.output);
  // For the output "out/bar.R20" and the part "head" this gives "out/bar head.R20", in the same
  // folder and with the same extension.
  const auto path = [&](std::string_view part) {
    return (output.parent_path() / (output.stem().string() + " " + std::string(part) + output.extension().string()))
        .string();
  };
  // The pairs hold pointers, so no profile is copied. A mode without a master skips the second
  // round. The head goes first and stays on disk if writing the master fails.
  for (const auto& [profile, part] : {std::pair{&split.head, "head"}, std::pair{&split.master, "master"}}) {
    std::string error;
    if (*profile && !SaveProfileFile((*profile)->profile, path(part), ports.clock.Now(), ports.files, error)) {
      console.err << kProgram << path(part) << " could not be written: " << error << "\n";
      return kDoneInPart;
    }
  }
  console.out << "Wrote " << path("head") << " (one of " << split.heads << " heads, patched once per cell)"
              << (split.master ? " and " + path("master") : std::string()) << "\n";
  return kAllDone;
}

ExitCode ImportOne(const ImportRequest& request, const ImportPorts& ports, ImportConsole& console) {
  std::string problem;
  const std::optional<FixtureDefinition> definition = LoadDefinition(request.definition, ports.input, problem);
  if (!definition) {
    console.err << kProgram << request.definition << ": " << problem << "\n";
    return kNothingDone;
  }
  // Points into the definition above, which therefore has to live until the end of the function.
  const DefinitionMode* mode = nullptr;
  // A mode is never picked silently: without a name the definition must have exactly one. A wrong
  // or missing choice is a usage error and lists the modes, while a file without modes is a failed
  // import.
  if (!request.mode.empty()) {
    mode = FindMode(*definition, request.mode);
    if (mode == nullptr) {
      console.err << kProgram << request.definition << " has no mode '" << request.mode << "'; its modes are:\n"
                  << ModeList(*definition);
      return kUsageError;
    }
  } else if (definition->modes.size() == 1) {
    mode = &definition->modes.front();
  } else if (definition->modes.empty()) {
    console.err << kProgram << request.definition << " defines no mode\n";
    return kNothingDone;
  } else {
    console.err << kProgram << request.definition << " has " << definition->modes.size()
                << " modes; choose one with --mode NAME:\n"
                << ModeList(*definition);
    return kUsageError;
  }
  // Branches off before ImportMode, because the two profiles take the place of the whole mode's.
  if (request.splitHeads) {
    return ImportHeads(request, *definition, *mode, ports, console);
  }
  const ImportResult import = ImportMode(*definition, *mode, fs::path(request.definition).filename().string());
  if (!import.imported) {
    console.err << kProgram << "mode '" << mode->name << "' cannot be imported: " << import.skipReason << "\n";
    return kNothingDone;
  }
  std::string error;
  if (!SaveProfileFile(import.imported->profile, request.output, ports.clock.Now(), ports.files, error)) {
    console.err << kProgram << request.output << " could not be written: " << error << "\n";
    return kNothingDone;
  }
  // Only a warning, given once the profile is on disk; the exit status still says all done.
  if (!import.imported->unmatchedChannels.empty()) {
    console.err << kProgram
                << "no preset fits these channels, set as control: " << Joined(import.imported->unmatchedChannels)
                << "\n";
  }
  console.out << "Wrote " << request.output << " (mode " << mode->name << ", "
              << import.imported->profile.channels.size() << " channel rows)\n";
  return kAllDone;
}

// Either the profile is set or skipReason says why not. Each step keeps to this: Convert fills in
// one of them, and WriteProfiles swaps the profile for a reason when writing fails.
struct ModeOutcome {
  std::string mode;
  std::optional<FixtureProfile> profile;
  std::string skipReason;
  std::size_t unmatched = 0;
  LibraryName name;  // once assigned
};

// The problem concerns the file as a whole and comes with no modes; trouble with a single mode is
// kept in that mode's outcome.
struct DefinitionOutcome {
  std::string file;  // relative to the library folder
  std::string problem;
  std::string manufacturer;
  std::string model;
  std::vector<ModeOutcome> modes;
};

// Runs on several threads at once. It changes nothing shared but what the input does itself, so
// the input has to bear calls in parallel.
DefinitionOutcome Convert(const fs::path& library, const fs::path& file, FileInput& input) {
  DefinitionOutcome outcome;
  // Worked out from the path texts alone, without asking the disk; each file was found under the
  // library, so the result is the path below it.
  outcome.file = file.lexically_relative(library).string();
  const std::optional<FixtureDefinition> definition = LoadDefinition(file, input, outcome.problem);
  if (!definition) {
    return outcome;
  }
  outcome.manufacturer = definition->manufacturer;
  outcome.model = definition->model;
  for (const DefinitionMode& mode : definition->modes) {
    ImportResult import = ImportMode(*definition, mode, file.filename().string());
    ModeOutcome modeOutcome{mode.name, std::nullopt, std::move(import.skipReason), 0, {}};
    if (import.imported) {
      modeOutcome.unmatched = import.imported->unmatchedChannels.size();
      modeOutcome.profile = std::move(import.imported->profile);
    }
    outcome.modes.push_back(std::move(modeOutcome));
  }
  // Without this a readable definition with no modes would go unmentioned in the summary, which
  // otherwise lists modes.
  if (definition->modes.empty()) {
    outcome.problem = "defines no mode";
  }
  return outcome;
}

// Every definition file under library. A FIFO, a device or a link to one
// is kept too: the reader refuses it at once, with a reason for the summary.
std::vector<fs::path> DefinitionFiles(const fs::path& library, FileInput& input) {
  std::vector<fs::path> files;
  std::error_code error;
  // The forms that take an error code are used for both the start and each step, as the plain ones
  // throw.
  for (fs::recursive_directory_iterator it(library, fs::directory_options::skip_permission_denied, error), end;
       !error && it != end; it.increment(error)) {
    std::error_code kind;
    const DefinitionFormat* format = FormatOfPath(it->path().string());
    // The tests on the path come first and IsRedirect last, since it may read the file. A folder
    // that happens to be named like a definition is left out here; the walk still goes into it.
    if (format != nullptr && format->mayBeDefinition(it->path().string()) && !it->is_directory(kind) &&
        !IsRedirect(it->path(), *format, input)) {
      files.push_back(it->path());
    }
  }
  // The walk's order is unspecified. Sorting makes the same library give the same numbers to
  // clashing names, and the same summary, on each run.
  std::sort(files.begin(), files.end());
  return files;
}

// Names in library order; a name taken by an earlier mode gets a number,
// and so does a name on the desk another model was given.
void AssignNames(std::vector<DefinitionOutcome>& outcomes, bool foldsCase) {
  LibraryNames names(foldsCase);
  DeskNameReservations deskNames;
  for (DefinitionOutcome& outcome : outcomes) {
    for (ModeOutcome& mode : outcome.modes) {
      // Only a converted mode reserves names, so a skipped one does not push a number onto
      // another. Both names must be final before WriteProfiles turns the profile into bytes.
      if (mode.profile) {
        mode.profile->nameondesk = deskNames.Reserve(mode.profile->nameondesk);
        mode.name = names.Reserve(outcome.manufacturer, outcome.model, mode.mode);
      }
    }
  }
}

// A counter that many threads may step, drawn over itself on one terminal line. Its lifetime is
// the extent of the work: leaving the scope erases the line.
class Progress {
 public:
  Progress(ImportConsole& console, std::string_view what, std::size_t total)
      : console_(console), what_(what), total_(total) {}
  void Step() {
    // The atomic increment gives each caller its own number; the lock keeps the pieces of one line
    // from mixing with another thread's.
    const std::size_t done = ++done_;
    if (console_.errIsTerminal) {
      const std::lock_guard lock(mutex_);
      console_.err << "\r" << what_ << " " << done << " of " << total_ << std::flush;
    }
  }
  ~Progress() {
    // With a total of 0 no step was drawn, so there is nothing to erase. Otherwise the cursor
    // returns to the start and the line is cleared for whatever is printed next.
    if (console_.errIsTerminal && total_ > 0) {
      console_.err << "\r\033[K" << std::flush;
    }
  }
  Progress(const Progress&) = delete;
  Progress& operator=(const Progress&) = delete;

 private:
  ImportConsole& console_;
  // Not a copy: the caller's text must outlive the object, as the literals passed here do.
  std::string_view what_;
  std::size_t total_;
  std::atomic<std::size_t> done_{0};
  std::mutex mutex_;
};

// Every mode that converted, written where AssignNames put it, all at
// once; a mode that cannot be written loses its profile and says why.
void WriteProfiles(std::vector<DefinitionOutcome>& outcomes, const ImportRequest& request, const ImportPorts& ports,
                   ImportConsole& console) {
  // Read once, so all profiles of a run bear the same time.
  const LocalDateTime now = ports.clock.Now();
  // Pointers into the outcomes, whose vectors must not grow or shrink until the end of this
  // function. The position here is also the index into files and problems.
  std::vector<ModeOutcome*> toWrite;
  for (DefinitionOutcome& outcome : outcomes) {
    for (ModeOutcome& mode : outcome.modes) {
      if (mode.profile) {
        toWrite.push_back(&mode);
      }
    }
  }
  // Sized beforehand, so each parallel task fills its own slot and no lock is needed.
  std::vector<TreeFile> files(toWrite.size());
  RunInParallel(toWrite.size(), [&](std::size_t index) {
    const ModeOutcome& mode = *toWrite[index];
    // The lines get the full path under the output folder, whereas the tree takes the folder and
    // the file name separately.
    const std::string stamped = (fs::path(request.outputDir) / mode.name.folder / mode.name.file).string();
    BytesSink sink;
    std::string error;
    WriteProfileLines(ProfileLines(*mode.profile, stamped, now), sink, error);
    files[index] = {mode.name.folder, mode.name.file, sink.Take()};
  });
  std::vector<std::string> problems;
  {
    // The scope ends the progress line before anything else is printed.
    Progress progress(console, "Writing profiles", toWrite.size());
    problems = ports.tree.WriteAll(files, [&progress] { progress.Step(); });
  }
  for (std::size_t index = 0; index < toWrite.size(); ++index) {
    // WriteAll answers by position, with an empty text for a file that was written. Dropping the
    // profile is what makes Summarise count the mode as skipped.
    if (!problems[index].empty()) {
      toWrite[index]->skipReason = problems[index];
      toWrite[index]->profile.reset();
    }
  }
}

// What was written and what was skipped and why; the exit status.
ExitCode Summarise(const std::vector<DefinitionOutcome>& outcomes, std::size_t definitions,
                   const ImportRequest& request, ImportConsole& console) {
  std::size_t written = 0;
  std::size_t unmatched = 0;
  std::vector<std::string> skipped;
  for (const DefinitionOutcome& outcome : outcomes) {
    if (!outcome.problem.empty()) {
      skipped.push_back(outcome.file + ": " + outcome.problem);
    }
    for (const ModeOutcome& mode : outcome.modes) {
      // Unmatched channels count only for profiles that were really written.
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
  // Tested before the skipped list, so a folder without definitions also ends as nothing done.
  // With 3 profiles written and 1 line skipped the status is done in part.
  if (written == 0) {
    return kNothingDone;
  }
  return skipped.empty() ? kAllDone : kDoneInPart;
}

ExitCode ImportAll(const ImportRequest& request, const ImportPorts& ports, ImportConsole& console) {
  const fs::path library(request.library);
  std::error_code error;
  if (!fs::is_directory(library, error)) {
    console.err << kProgram << request.library << " is no folder\n";
    return kUsageError;
  }
  std::string problem;
  // Opened before the walk, so an unusable output folder is reported before time goes into
  // converting a library.
  if (!ports.tree.Open(request.outputDir, problem)) {
    console.err << kProgram << request.outputDir << " cannot be opened: " << problem << "\n";
    return kNothingDone;
  }
  const std::vector<fs::path> files = DefinitionFiles(library, ports.input);
  // One slot per file, so threads can finish in whatever order while the outcomes keep the sorted
  // order of the files.
  std::vector<DefinitionOutcome> outcomes(files.size());
  {
    Progress progress(console, "Reading definitions", files.size());
    RunInParallel(files.size(), [&](std::size_t index) {
      outcomes[index] = Convert(library, files[index], ports.input);
      progress.Step();
    });
  }
  // Back on one thread, since the numbers given to clashing names depend on who asks first.
  AssignNames(outcomes, ports.tree.FoldsCase());
  WriteProfiles(outcomes, request, ports, console);
  return Summarise(outcomes, files.size(), request, console);
}

}  // namespace

// A library takes precedence: when it is set, the fields for a single definition are not looked
// at.
ExitCode RunImport(const ImportRequest& request, const ImportPorts& ports, ImportConsole& console) {
  return request.library.empty() ? ImportOne(request, ports, console) : ImportAll(request, ports, console);
}

}  // namespace zandrel

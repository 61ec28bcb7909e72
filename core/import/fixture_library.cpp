// SPDX-License-Identifier: MIT
#include "core/import/fixture_library.h"

#include <algorithm>
#include <charconv>
#include <set>
#include <tuple>

#include "core/import/definition_formats.h"
#include "core/ports/file_input.h"

namespace zandrel {
namespace {

// Lists the fixture definitions under a set of folders and narrows that list by typed words.
// ScanFixtureLibrary tries each format on the files with its suffix and keeps those its reader
// accepts; FilterLibrary splits the typed text and keeps the entries that fit every word. Only the
// letters A to Z are matched without regard to case; other bytes must be equal.
std::string Lower(std::string_view text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
  return lower;
}

// Words come out in lower case, which Fits relies on, as it lowers only the entry's side.
std::vector<std::string> WordsOf(std::string_view typed) {
  std::vector<std::string> words;
  std::size_t start = 0;
  while ((start = typed.find_first_not_of(" \t", start)) != std::string_view::npos) {
    const std::size_t end = std::min(typed.find_first_of(" \t", start), typed.size());
    words.push_back(Lower(typed.substr(start, end - start)));
    start = end;
  }
  return words;
}

bool Fits(const LibraryEntry& entry, const std::string& word) {
  if (Lower(entry.manufacturer).find(word) != std::string::npos || Lower(entry.model).find(word) != std::string::npos) {
    return true;
  }
  int count = 0;
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), count);
  // The whole word must be a number: "16" finds a mode of 16 channels, "16ch" does not.
  return error == std::errc() && end == word.data() + word.size() &&
         std::any_of(entry.modes.begin(), entry.modes.end(),
                     [count](const LibraryMode& m) { return m.channels == count; });
}

}  // namespace

std::vector<LibraryEntry> ScanFixtureLibrary(const std::vector<std::string>& folders, FolderListing& listing,
                                             FileInput& files) {
  std::vector<LibraryEntry> entries;
  std::set<std::string> seen;
  for (const std::string& folder : folders) {
    for (const DefinitionFormat& format : DefinitionFormats()) {
      for (const std::string& path : listing.FilesUnder(folder, format.suffix)) {
        std::string bytes;
        std::string error;
        // The order matters: a path is marked as seen only if this format may take it, and only a
        // new path is read. A file that fails to read stays marked and is not tried again.
        if (!format.mayBeDefinition(path) || !seen.insert(path).second ||
            !files.ReadAll(path, format.maxBytes, bytes, error) ||
            (format.isRedirect != nullptr && format.isRedirect(bytes))) {
          continue;
        }
        const DefinitionRead read = format.read(bytes, {path, files});
        if (!read.definition) {
          continue;
        }
        LibraryEntry entry{path, read.definition->manufacturer, read.definition->model, {}};
        for (const DefinitionMode& mode : read.definition->modes) {
          entry.modes.push_back({mode.name, mode.footprint});
        }
        entries.push_back(std::move(entry));
      }
    }
  }
  std::sort(entries.begin(), entries.end(), [](const LibraryEntry& a, const LibraryEntry& b) {
    const auto key = [](const LibraryEntry& e) {
      // The path breaks ties, so equal names keep the same order on every scan.
      return std::make_tuple(Lower(e.manufacturer), Lower(e.model), e.path);
    };
    return key(a) < key(b);
  });
  return entries;
}

// The result points into entries, which must outlive it unchanged. With no words all_of is true,
// so every entry stays.
std::vector<const LibraryEntry*> FilterLibrary(const std::vector<LibraryEntry>& entries, std::string_view typed) {
  const std::vector<std::string> words = WordsOf(typed);
  std::vector<const LibraryEntry*> kept;
  for (const LibraryEntry& entry : entries) {
    if (std::all_of(words.begin(), words.end(), [&](const std::string& word) { return Fits(entry, word); })) {
      kept.push_back(&entry);
    }
  }
  return kept;
}

}  // namespace zandrel

// SPDX-License-Identifier: MIT
#include "core/import/fixture_importing.h"

#include "core/import/definition_formats.h"

#include <utility>

namespace zandrel {
namespace {

MessageBoxRequest Warning(std::string text) {
  return {std::move(text), kWindowCaption, MessageButtons::Ok, MessageIcon::Warning, MessageAnswer::Ok};
}

MessageBoxRequest NoLibraryQuestion() {
  return {
      "No fixture library was found. Debian's package qlcplus-data installs one "
      "(sudo apt-get install qlcplus-data); your own definitions go in ~/.qlcplus/fixtures.\n\n"
      "Do you want to pick a fixture definition file (" +
          DefinitionFilePatterns() + ") instead?",
      kWindowCaption, MessageButtons::YesNo, MessageIcon::Information, MessageAnswer::Yes};
}

MessageBoxRequest ImportQuestion(const std::string& path) {
  return {"Are you sure you want to import " + path + "? Any data collected will be lost!", kWindowCaption,
          MessageButtons::YesNo, MessageIcon::Warning, MessageAnswer::No};
}

std::optional<MessageBoxRequest> Report(const ImportedMode& imported, const std::string& tableProblem) {
  std::string text;
  if (!imported.unmatchedChannels.empty()) {
    text = "No preset fits these channels; they are set as control:";
    for (const std::string& name : imported.unmatchedChannels) {
      text += "\n" + name;
    }
  }
  if (!tableProblem.empty()) {
    text += (text.empty() ? "" : "\n\n") + tableProblem;
  }
  if (text.empty()) {
    return std::nullopt;
  }
  return MessageBoxRequest{std::move(text), kWindowCaption, MessageButtons::Ok, MessageIcon::Information,
                           MessageAnswer::Ok};
}

// Each table replaces one of its name, as an earlier import of the fixture made it.
std::string KeepRangeTables(const std::vector<NamedRangeTable>& tables, RangeTableStore& store) {
  for (const NamedRangeTable& table : tables) {
    const StoreStatus status = store.Overwrite(table.name, table.ranges);
    if (!status.Ok()) {
      return "The range table " + table.name + " could not be kept: " + status.reason;
    }
  }
  return {};
}

}  // namespace

OpenDialogRequest DefinitionOpenRequest() { return {kWindowCaption, DefinitionFileFilter(), {}}; }

FixtureImporting ImportFromLibrary(const std::vector<std::string>& folders, bool holdsEnteredData,
                                   const FixtureImportPorts& ports) {
  const std::vector<LibraryEntry> entries = ScanFixtureLibrary(folders, ports.listing, ports.files);
  if (entries.empty()) {
    if (ports.messages.Show(NoLibraryQuestion()) != MessageAnswer::Yes) {
      return {};
    }
    const std::optional<std::string> path = ports.openDialog.ShowOpen(DefinitionOpenRequest());
    return path ? ImportDefinitionFile(*path, {}, holdsEnteredData, ports) : FixtureImporting{};
  }
  const std::optional<DefinitionChoice> choice = ports.dialog.ChooseFromLibrary(entries);
  return choice ? ImportDefinitionFile(choice->path, choice->mode, holdsEnteredData, ports) : FixtureImporting{};
}

FixtureImporting ImportDefinitionFile(const std::string& path, const std::string& mode, bool holdsEnteredData,
                                      const FixtureImportPorts& ports) {
  const DefinitionRead read = ReadDefinitionFile(path, ports.files);
  if (!read.definition) {
    ports.messages.Show(Warning("File " + path + " could not be imported: " + ReadProblemText(read)));
    return {};
  }
  const FixtureDefinition& definition = *read.definition;
  if (definition.modes.empty()) {
    ports.messages.Show(Warning("File " + path + " could not be imported: it defines no mode"));
    return {};
  }
  std::string modeName = mode;
  if (modeName.empty() && definition.modes.size() == 1) {
    modeName = definition.modes.front().name;
  } else if (modeName.empty()) {
    std::vector<std::string> names;
    for (const DefinitionMode& defined : definition.modes) {
      names.push_back(defined.name);
    }
    const std::optional<std::string> chosen =
        ports.dialog.ChooseMode(definition.manufacturer + " " + definition.model, names);
    if (!chosen) {
      return {};
    }
    modeName = *chosen;
  }
  const DefinitionMode* defined = FindMode(definition, modeName);
  if (defined == nullptr) {
    ports.messages.Show(Warning("File " + path + " has no mode " + modeName));
    return {};
  }
  const std::string fileName = path.substr(path.find_last_of('/') + 1);
  ModeImport import = ImportMode(definition, *defined, fileName);
  if (!import.imported) {
    ports.messages.Show(Warning("Mode " + modeName + " of " + path + " could not be imported: " + import.skipReason));
    return {};
  }
  if (holdsEnteredData && ports.messages.Show(ImportQuestion(path)) != MessageAnswer::Yes) {
    return {};
  }
  const std::string tableProblem = KeepRangeTables(import.imported->rangeTables, ports.rangeTables);
  FixtureImporting importing;
  importing.report = Report(*import.imported, tableProblem);
  importing.profile = std::move(import.imported->profile);
  return importing;
}

}  // namespace zandrel

// SPDX-License-Identifier: MIT
// Where a whole library's import puts each mode's profile: a folder per
// manufacturer, a file per model and mode, names any file system takes,
// reserved as the target compares names so two modes never share a file.
#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>

namespace zandrel {

// "<manufacturer>/<model> (<mode>).R20". Separators, control characters,
// the characters FAT, exFAT or NTFS refuse and bytes that are not UTF-8
// become "_", as do a leading "." and blanks or dots at either end of a
// part; an empty part is "_" and a device name of those systems (CON, LPT1,
// ...) gets a "_" in front. Each part is cut to 30 characters (at most 120
// bytes, so a name stays within 255), and brackets a cut leaves open are
// closed.
std::string LibraryProfilePath(std::string_view manufacturer, std::string_view model, std::string_view mode);

struct LibraryName {
  std::string folder;
  std::string file;

  bool operator==(const LibraryName&) const = default;
};

// The names of one run. Where the target folds case, "Acme" and "ACME" are
// one folder (spelt as first reserved) and names that differ in case alone
// are taken; a taken name gets " 2", " 3", ... before ".R20".
class LibraryNames {
 public:
  explicit LibraryNames(bool foldsCase) : foldsCase_(foldsCase) {}
  LibraryName Reserve(std::string_view manufacturer, std::string_view model, std::string_view mode);

 private:
  std::string Key(std::string_view name) const;

  bool foldsCase_;
  std::map<std::string, std::string> folders_;  // by key, as first spelt
  std::set<std::string> files_;                 // keys of "folder/file"
};

}  // namespace zandrel

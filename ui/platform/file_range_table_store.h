// SPDX-License-Identifier: MIT
// The library of range tables on disk: one small text file per table
// (core/ranges/range_table_file.h) in one folder, under the file name that
// RangeTableFileName gives its name. Tables are written through the atomic
// file output, so a saved table is replaced whole or not at all.
#pragma once

#include <string>

#include "core/ports/range_table_store.h"

namespace zandrel {

class FileOutput;

class FileRangeTableStore : public RangeTableStore {
 public:
  // folder (UTF-8) is made when the first table is saved.
  FileRangeTableStore(FileOutput& files, std::string folder) : files_(files), folder_(std::move(folder)) {}

  // "range-tables" in the user's application data folder, which
  // XDG_DATA_HOME moves; empty when the system names no such folder.
  static std::string DefaultFolder();

  // Only files (never links) with names of valid tables count; anything
  // else in the folder is left alone, and a name it holds is not written.
  StoredNames List() override;
  StoredTable Load(const std::string& name) override;
  StoreStatus SaveNew(const std::string& name, const SavedRangeTable& ranges) override;
  StoreStatus Overwrite(const std::string& name, const SavedRangeTable& ranges) override;
  StoreStatus Delete(const std::string& name) override;

 private:
  std::string PathOf(const std::string& name) const;
  StoreStatus Write(const std::string& name, const SavedRangeTable& ranges, bool mayReplace);

  FileOutput& files_;
  std::string folder_;
};

}  // namespace zandrel

// SPDX-License-Identifier: MIT
// Where the saved range tables are kept, by name. The app keeps them as
// files in its data folder; tests keep them in memory. Every operation
// reports its failure as a value.
#pragma once

#include <string>
#include <vector>

#include "core/ports/saved_range_table.h"

namespace zandrel {

enum class StoreFailure {
  None,
  NotFound,       // no table of that name
  AlreadyExists,  // a new table's name is taken
  Damaged,        // the table's file cannot be read as a range table
  Failed,         // reading, writing or removing failed
};

struct StoreStatus {
  StoreFailure failure = StoreFailure::None;
  std::string where;   // the file (or entry) concerned
  std::string reason;  // what is wrong, in words

  bool Ok() const { return failure == StoreFailure::None; }
};

struct StoredNames {
  std::vector<std::string> names;  // in no particular order
  StoreStatus status;
};

struct StoredTable {
  SavedRangeTable ranges;  // gapless from 0 to 255 when status is Ok
  StoreStatus status;
};

class RangeTableStore {
 public:
  virtual ~RangeTableStore() = default;
  virtual StoredNames List() = 0;
  virtual StoredTable Load(const std::string& name) = 0;
  // Keeps ranges under a name that is not in use; AlreadyExists otherwise.
  virtual StoreStatus SaveNew(const std::string& name, const SavedRangeTable& ranges) = 0;
  // Replaces the table of that name in one step (or keeps it anew, should it
  // be gone by now).
  virtual StoreStatus Overwrite(const std::string& name, const SavedRangeTable& ranges) = 0;
  virtual StoreStatus Delete(const std::string& name) = 0;
};

}  // namespace zandrel

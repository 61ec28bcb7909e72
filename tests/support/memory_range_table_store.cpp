// SPDX-License-Identifier: MIT
#include "tests/support/memory_range_table_store.h"

#include "core/ranges/range_table_file.h"

namespace zandrel {

// Tables live in files as formatted text, so saving formats the ranges and loading parses them
// afresh. List and Load ignore failure, while a change that meets it reports its text and leaves
// the map untouched. List takes its names from the map keys, so they come out sorted and include
// tables whose text Load would call damaged.
StoredNames MemoryRangeTableStore::List() {
  StoredNames listed;
  for (const auto& [name, text] : files) {
    listed.names.push_back(name);
  }
  return listed;
}

StoredTable MemoryRangeTableStore::Load(const std::string& name) {
  const auto file = files.find(name);
  if (file == files.end()) {
    return {{}, {StoreFailure::NotFound, name, "not saved"}};
  }
  RangeTableFileRead read = ReadRangeTableFile(file->second);
  if (!read.problem.empty()) {
    return {{}, {StoreFailure::Damaged, name, read.problem}};
  }
  return {std::move(read.ranges), {}};
}

StoreStatus MemoryRangeTableStore::SaveNew(const std::string& name, const SavedRangeTable& ranges) {
  // Checked before failure, so a taken name gives AlreadyExists even while failure is set.
  if (files.contains(name)) {
    return {StoreFailure::AlreadyExists, name, "in use"};
  }
  return Overwrite(name, ranges);
}

StoreStatus MemoryRangeTableStore::Overwrite(const std::string& name, const SavedRangeTable& ranges) {
  if (!failure.empty()) {
    return {StoreFailure::Failed, name, failure};
  }
  files[name] = FormatRangeTableFile(ranges);
  return {};
}

StoreStatus MemoryRangeTableStore::Delete(const std::string& name) {
  if (!failure.empty()) {
    return {StoreFailure::Failed, name, failure};
  }
  if (files.erase(name) == 0) {
    return {StoreFailure::NotFound, name, "not saved"};
  }
  return {};
}

}  // namespace zandrel

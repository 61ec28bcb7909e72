// SPDX-License-Identifier: MIT
// Range tables kept in memory as the text of their files, by name, so that
// every save and load goes through the file format and a test can plant a
// damaged file. A set failure makes every change fail with it.
#pragma once

#include <map>
#include <string>

#include "core/ports/range_table_store.h"

namespace zandrel {

class MemoryRangeTableStore : public RangeTableStore {
 public:
  StoredNames List() override;
  StoredTable Load(const std::string& name) override;
  StoreStatus SaveNew(const std::string& name, const SavedRangeTable& ranges) override;
  StoreStatus Overwrite(const std::string& name, const SavedRangeTable& ranges) override;
  StoreStatus Delete(const std::string& name) override;

  std::map<std::string, std::string> files;
  std::string failure;
};

}  // namespace zandrel

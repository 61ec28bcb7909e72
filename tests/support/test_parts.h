// SPDX-License-Identifier: MIT
// For tests of large or outside data: a part of a long list, as the CTest
// test running it asks (zandrel_test_in_parts), and a skip, with the
// reason, where the data is missing.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace zandrel {

struct TestPart {
  std::size_t index = 0;
  std::size_t count = 1;
};

// From ZANDREL_TEST_PART "i/n"; the whole list (0/1) without it.
inline TestPart CurrentTestPart() {
  const char* text = std::getenv("ZANDREL_TEST_PART");
  TestPart part;
  if (text != nullptr && std::sscanf(text, "%zu/%zu", &part.index, &part.count) == 2 && part.count > 0 &&
      part.index < part.count) {
    return part;
  }
  return {};
}

// Every n-th item from the i-th.
template <typename Item>
std::vector<Item> ItemsOfThisPart(const std::vector<Item>& all) {
  const TestPart part = CurrentTestPart();
  std::vector<Item> items;
  for (std::size_t index = part.index; index < all.size(); index += part.count) {
    items.push_back(all[index]);
  }
  return items;
}

// Every regular file under folder whose name ends with suffix, sorted; none
// where the folder is missing.
inline std::vector<std::filesystem::path> FilesUnder(const std::filesystem::path& folder, std::string_view suffix) {
  std::vector<std::filesystem::path> files;
  std::error_code error;
  for (std::filesystem::recursive_directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    if (it->is_regular_file() && it->path().extension() == suffix) {
      files.push_back(it->path());
    }
  }
  std::sort(files.begin(), files.end());
  return files;
}

// Whether a missing piece of outside data fails the test rather than
// skipping it: the test command and CI say so.
inline bool EveryTestMustRun() { return std::getenv("ZANDREL_TESTS_NEED_EVERYTHING") != nullptr; }

// Whether CI runs the suite: it lays the shared fixture data beside the
// project, which a clone elsewhere does not have.
inline bool SharedDataMustBeThere() {
  const char* ci = std::getenv("CI");
  return ci != nullptr && std::string(ci) == "true";
}

}  // namespace zandrel

// Skips the test, naming what is missing, unless present; fails instead
// where it must run.
#define ZANDREL_SKIP_UNLESS_OR_FAIL(present, missing, mustRun) \
  do {                                                         \
    if (!(present)) {                                          \
      if (mustRun) {                                           \
        FAIL() << "missing: " << (missing);                    \
      }                                                        \
      GTEST_SKIP() << "missing: " << (missing);                \
    }                                                          \
  } while (false)

// For what the test command installs.
#define ZANDREL_SKIP_UNLESS(present, missing) \
  ZANDREL_SKIP_UNLESS_OR_FAIL(present, missing, ::zandrel::EveryTestMustRun())

// For the shared fixture data beside the project.
#define ZANDREL_SKIP_UNLESS_SHARED(present, missing) \
  ZANDREL_SKIP_UNLESS_OR_FAIL(present, missing, ::zandrel::SharedDataMustBeThere())

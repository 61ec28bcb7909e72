// SPDX-License-Identifier: MIT
#include "core/steps/recent_profiles.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "tests/support/memory_settings.h"

namespace zandrel {
namespace {

using Paths = std::vector<std::string>;

// Keeps paths in the settings and offers them newest first, each once, after a caller's predicate
// has passed them. Remembering a known path moves it to the front, and the oldest drop out once
// the list is full.
TEST(RecentProfiles, NewestFirstOnceEachAndTheOldestGo) {
  MemorySettings settings;
  RecentProfiles recent(settings);
  const auto all = [](const std::string&) { return true; };
  EXPECT_EQ(recent.Offered(all), Paths{});
  recent.Remember("/shows/a.R20");
  recent.Remember("/shows/b.R20");
  recent.Remember("/shows/a.R20");
  EXPECT_EQ(recent.Offered(all), (Paths{"/shows/a.R20", "/shows/b.R20"}));
  // With a and b this makes twelve paths. The list runs from 9 down to 2, so a, b, 0 and 1 have
  // dropped out.
  for (int i = 0; i < 10; ++i) {
    recent.Remember("/shows/" + std::to_string(i) + ".R20");
  }
  const Paths offered = recent.Offered(all);
  ASSERT_EQ(offered.size(), kRecentProfileCount);
  EXPECT_EQ(offered.front(), "/shows/9.R20");
  EXPECT_EQ(offered.back(), "/shows/2.R20");
  EXPECT_EQ(RecentProfiles(settings).Offered(all), offered) << "kept in the settings";
}

TEST(RecentProfiles, FilesThatAreGoneAndPathsWithLineEndsAreLeftOut) {
  MemorySettings settings;
  RecentProfiles recent(settings);
  for (const char* path : {"/shows/kept.R20", "/shows/gone.R20", "/shows/two\nlines.R20", "/shows/cr\r.R20", ""}) {
    recent.Remember(path);
  }
  const std::set<std::string> onDisk = {"/shows/kept.R20"};
  EXPECT_EQ(recent.Offered([&onDisk](const std::string& path) { return onDisk.contains(path); }),
            Paths{"/shows/kept.R20"});
  // The path refused above is offered again, so the predicate hides an entry without removing it.
  EXPECT_EQ(recent.Offered([](const std::string&) { return true; }), (Paths{"/shows/gone.R20", "/shows/kept.R20"}));
}

}  // namespace
}  // namespace zandrel

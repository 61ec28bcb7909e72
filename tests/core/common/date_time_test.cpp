// SPDX-License-Identifier: MIT
#include "core/common/date_time.h"

#include <gtest/gtest.h>

namespace zandrel {
namespace {

// Dates come out as month, day, year and times on the 24 hour clock, with 3 padded to "03".
TEST(DateTimeText, PadsEveryPart) {
  const LocalDateTime when{2004, 3, 14, 8, 5, 9};
  EXPECT_EQ(DateText(when), "03-14-2004");
  EXPECT_EQ(TimeText(when), "08:05:09");
  EXPECT_EQ(TimeText(LocalDateTime{2024, 12, 17, 23, 59, 0}), "23:59:00");
}

}  // namespace
}  // namespace zandrel

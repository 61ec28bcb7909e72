// SPDX-License-Identifier: MIT
#include "core/import/library_paths.h"

#include <gtest/gtest.h>

#include <string>

namespace zandrel {
namespace {

// Checks how maker, model and mode become a profile's path, and how names already taken are kept
// apart. LibraryProfilePath works on one name at a time: it replaces refused characters and
// shortens long parts. LibraryNames remembers what it has handed out, so its results depend on the
// order of the calls.
TEST(LibraryProfilePath, EveryFileSystemTakesTheName) {
  const struct {
    const char* why;
    std::string manufacturer, model, mode, path;
  } cases[] = {
      {"plain", "Acme", "Spot 250", "16 channel", "Acme/Spot 250 (16 channel).R20"},
      {"refused characters", "A/B: \"C\"", "x|y*z?", "<1>\\2", "A_B_ _C_/x_y_z_ (_1__2).R20"},
      {"dots and blanks at the ends", ".hidden", " Par. ", "", "_hidden/_Par._ (_).R20"},
      {"control characters", "Ac\tme", "Spot\x7f", "m\n", "Ac_me/Spot_ (m_).R20"},
      {"bytes that are not UTF-8", "Acm\xE9", "\xC3\xA9t\xC3", "\xFF", "Acm_/\xC3\xA9t_ (_).R20"},
      {"device names", "CON", "aux.txt", "Com1", "_CON/_aux.txt (_Com1).R20"},
      {"a cut leaves a bracket open", "ALC4", "ALC4", "Standard 5 Channels (CT Linear)",
       "ALC4/ALC4 (Standard 5 Channels (CT Linear)).R20"},
      {"a cut inside two brackets", "A", "((((((((((((((((((((((((((((((((", "m",
       "A/((((((((((((((((((((((((((((((" + std::string(30, ')') + " (m).R20"},
  };
  // Shortened parts get their brackets closed again: "Standard 5 Channels (CT Linear)" has 31
  // characters, loses the last at 30 and gets it back.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    EXPECT_EQ(LibraryProfilePath(c.manufacturer, c.model, c.mode), c.path);
  }
  // 30 characters of 4 bytes each, twice, stay within 255 bytes.
  const std::string wide(200, 'x');
  std::string emoji;
  for (int i = 0; i < 40; ++i) {
    emoji += "\xF0\x9F\x92\xA1";
  }
  const std::string path = LibraryProfilePath(wide, emoji, emoji);
  // Counts the file name alone, without the folder: 120 + 2 + 120 + 1 + 4 = 247 bytes with the
  // brackets and the suffix.
  EXPECT_LE(path.size() - path.find('/') - 1, 255u);
}

TEST(LibraryNames, TwoModesNeverShareAFileAsTheTargetComparesNames) {
  LibraryNames exact(false);
  EXPECT_EQ(exact.Reserve("Acme", "Box", "M1"), (LibraryName{"Acme", "Box (M1).R20"}));
  EXPECT_EQ(exact.Reserve("ACME", "BOX", "m1"), (LibraryName{"ACME", "BOX (m1).R20"}));
  EXPECT_EQ(exact.Reserve("Acme", "Box", "M1"), (LibraryName{"Acme", "Box (M1) 2.R20"}));

  // With folding, the maker's folder keeps its first spelling, so ACME lands in Acme, and a model
  // that differs only in case gets a number.
  LibraryNames folding(true);
  EXPECT_EQ(folding.Reserve("Acme", "Box", "M1"), (LibraryName{"Acme", "Box (M1).R20"}));
  EXPECT_EQ(folding.Reserve("ACME", "BOX", "m1"), (LibraryName{"Acme", "BOX (m1) 2.R20"}));
  EXPECT_EQ(folding.Reserve("acme", "box (m1) 2", "x"), (LibraryName{"Acme", "box (m1) 2 (x).R20"}));
  // The literals are split after the escape because the c that follows would otherwise be read as
  // another hex digit.
  EXPECT_EQ(folding.Reserve("\xC3\x89"
                            "clat",
                            "\xC3\xA9t\xC3\xA9", "a"),
            (LibraryName{"\xC3\x89"
                         "clat",
                         "\xC3\xA9t\xC3\xA9 (a).R20"}));
  EXPECT_EQ(folding.Reserve("\xC3\xA9"
                            "clat",
                            "\xC3\x89T\xC3\x89", "A"),
            (LibraryName{"\xC3\x89"
                         "clat",
                         "\xC3\x89T\xC3\x89 (A) 2.R20"}));
}

}  // namespace
}  // namespace zandrel

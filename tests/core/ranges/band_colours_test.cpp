// SPDX-License-Identifier: MIT
#include "core/ranges/band_colours.h"

#include <gtest/gtest.h>

#include <deque>
#include <ostream>
#include <set>
#include <string>

#include "range_test_support.h"

namespace zandrel {
namespace {

// Checks the random colours of the bands, which must stay out of a slab of greys, and the random
// source behind them. Scripted components show exactly which draws are rejected and repeated,
// while long runs with SplitMixRandom check the same rule on real draws. Both bounds of the slab
// are exclusive and apply to the packed number, not to the single components.
bool InGreySlab(PackedColour colour) { return colour > 0xDCDCDC && colour < 0xE6E6E6; }

// Hands out the uniforms of scripted components, then those of a fallback.
class ScriptedRandom : public RandomSource {
 public:
  void Reseed(std::uint64_t) override { ++reseeds; }
  double NextUniform() override {
    // The fallback gives a dark colour outside the slab, so drawing again comes to an end even
    // when the script has run out.
    int component = 3;
    if (!components.empty()) {
      component = components.front();
      components.pop_front();
    }
    // The middle of one of 255 equal steps, so scaling by 255 and cutting off the fraction gives
    // the component back: for 254, 254.5 / 255 * 255 is 254.5, thus 254. The half keeps rounding
    // from tipping it to a neighbour.
    return (component + 0.5) / 255.0;
  }
  void Colour(int red, int green, int blue) { components.insert(components.end(), {red, green, blue}); }

  std::deque<int> components;
  int reseeds = 0;
};

constexpr PackedColour Packed(PackedColour red, PackedColour green, PackedColour blue) {
  // Blue has the greatest weight, so it alone mostly decides whether a colour lies in the slab.
  return red + 256 * green + 65536 * blue;
}

TEST(BandColours, ComponentsAreDrawnRedGreenBlueAndScaledTo254) {
  SettableClock clock = StillClock();
  ScriptedRandom random;
  BandColours colours(clock, random);
  random.Colour(1, 2, 254);
  EXPECT_EQ(colours.RandomBandColour(), Packed(1, 2, 254));

  // A uniform just below 1 gives 254, not 255.
  class NearlyOne : public RandomSource {
   public:
    void Reseed(std::uint64_t) override {}
    double NextUniform() override { return 0.9999999999; }
  } nearlyOne;
  EXPECT_EQ(BandColours(clock, nearlyOne).RandomBandColour(), Packed(254, 254, 254));
}

struct SlabCase {
  const char* name;
  int red, green, blue;
  bool redrawn;

  friend void PrintTo(const SlabCase& c, std::ostream* out) { *out << c.name; }
};

class BandSlabTest : public testing::TestWithParam<SlabCase> {};

TEST_P(BandSlabTest, GreySlabColoursAreDrawnAgainWithoutReseeding) {
  const SlabCase& c = GetParam();
  SettableClock clock = StillClock();
  ScriptedRandom random;
  BandColours colours(clock, random);
  random.Colour(c.red, c.green, c.blue);
  // The same colour is queued twice to show that the check is repeated. With a single redraw, the
  // second copy would be returned.
  random.Colour(c.red, c.green, c.blue);
  random.Colour(7, 8, 9);
  const PackedColour drawn =
      Packed(static_cast<PackedColour>(c.red), static_cast<PackedColour>(c.green), static_cast<PackedColour>(c.blue));
  EXPECT_EQ(colours.RandomBandColour(), c.redrawn ? Packed(7, 8, 9) : drawn);
  // One call seeds once, however many draws it takes.
  EXPECT_EQ(random.reseeds, 1);
}

// Green and red matter only at the edges. With blue 220, green 221 gives 0xDCDD00, above 0xDCDCDC
// and redrawn, while green 219 with red 254 gives 0xDCDBFE and is kept.
INSTANTIATE_TEST_SUITE_P(Cases, BandSlabTest,
                         testing::Values(SlabCase{"Background", 224, 224, 224, true},
                                         SlabCase{"AnyBlue225", 0, 0, 225, true},
                                         SlabCase{"Blue221", 254, 254, 221, true}, SlabCase{"Blue229", 0, 0, 229, true},
                                         SlabCase{"LowBoundKept", 220, 220, 220, false},
                                         SlabCase{"JustAboveLowBound", 221, 220, 220, true},
                                         SlabCase{"Blue220BelowTheBoundKept", 254, 219, 220, false},
                                         SlabCase{"Blue220AboveTheBound", 0, 221, 220, true},
                                         SlabCase{"HighBoundKept", 230, 230, 230, false},
                                         SlabCase{"JustBelowHighBound", 229, 230, 230, true},
                                         SlabCase{"Blue230AboveTheBoundKept", 0, 231, 230, false},
                                         SlabCase{"Blue219Kept", 254, 254, 219, false}),
                         [](const testing::TestParamInfo<SlabCase>& row) { return std::string(row.param.name); });

TEST(BandColours, ManyColoursFromTheAppSourceAvoidTheSlab) {
  SettableClock clock = StillClock();
  SplitMixRandom random;
  BandColours colours(clock, random);
  std::set<PackedColour> blues;
  for (int call = 0; call < 200000; ++call) {
    // Time moves on with every third call, so up to three calls share a tick.
    clock.ticks += static_cast<std::uint64_t>(call % 3 == 0);  // often several calls per tick
    const PackedColour colour = colours.RandomBandColour();
    ASSERT_FALSE(InGreySlab(colour)) << std::hex << colour;
    ASSERT_LE(colour % 256, 254u);
    ASSERT_LE(colour / 256 % 256, 254u);
    blues.insert(colour / 65536);
  }
  // Blue runs from 0 to 254, which is 255 values. With blue from 221 to 229 a colour is in the
  // slab whatever its red and green, which leaves 246.
  EXPECT_EQ(blues.size(), 255u - 9u) << "every blue but 221..229 turns up";
}

// The clock stands still here, so the colours must not depend on the time alone.
TEST(BandColours, CallsWithinOneClockTickGiveDifferentColours) {
  SettableClock clock = StillClock();
  SplitMixRandom random;
  BandColours colours(clock, random);
  std::set<PackedColour> seen;
  for (int call = 0; call < 10; ++call) {
    seen.insert(colours.RandomBandColour());
  }
  EXPECT_EQ(seen.size(), 10u);
}

TEST(SplitMixRandom, ReseedingRepeatsTheSequenceAndStaysBelowOne) {
  SplitMixRandom random;
  // The lowest and the highest seed are included as edge cases.
  for (std::uint64_t seed : {std::uint64_t{0}, std::uint64_t{7}, ~std::uint64_t{0}}) {
    random.Reseed(seed);
    double first[64];
    for (double& u : first) {
      u = random.NextUniform();
      ASSERT_GE(u, 0.0);
      ASSERT_LT(u, 1.0);
    }
    random.Reseed(seed);
    for (double u : first) {
      EXPECT_EQ(random.NextUniform(), u) << "seed " << seed;
    }
  }
}

}  // namespace
}  // namespace zandrel

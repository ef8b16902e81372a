/*
 * Checks Random against values worked out by hand. Each test calls the static setSeed first and
 * then builds instances, because an instance takes the seed in force at its construction and steps
 * on its own from there.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Random.hxx"

namespace {

struct Sequence
{
    uInt32 seed;
    std::vector<uInt32> values;
};

// x' = (x * 2416 + 374441) mod 2^32 mod 1771875.
// 1000000000: 2416000374441 mod 2^32 = 2228754089, mod 1771875 = 1507214.
// 0xFFFFFFFF: -2416 + 374441 mod 2^32 = 372025.
// 1771874 = -1 mod 1771875: 4281222025 does not wrap and gives 372025 too.
const Sequence sequences[] = {
  {0, {374441, 1367647, 62718}},
  {1000000000, {1507214}},
  {0xFFFFFFFF, {372025}},
  {1771874, {372025}},
};

TEST(Random, SequencesFromTheirSeeds)
{
  for(const Sequence& sequence : sequences)
  {
    Random::setSeed(sequence.seed);
    Random random;
    for(uInt32 expected : sequence.values)
      EXPECT_EQ(random.next(), expected) << "seed " << sequence.seed;
  }
}

// The low bytes come from the seed 0 sequence above: 374441 is 0x5B6A9, 1367647 is 0x14DE5F and
// 62718 is 0xF4FE.
TEST(Random, SeedZeroGivesTheFirstRamBytes)
{
  Random::setSeed(0);
  Random random;
  EXPECT_EQ(random.next() & 0xFF, 0xA9u);
  EXPECT_EQ(random.next() & 0xFF, 0x5Fu);
  EXPECT_EQ(random.next() & 0xFF, 0xFEu);
}

TEST(Random, InstancesOfOneSeedAgreeAndStayBelowTheModulus)
{
  for(uInt32 seed : {0u, 12345u, 0x80000000u, 0xFFFFFFFFu})
  {
    Random::setSeed(seed);
    Random first;
    Random second;
    for(int i = 0; i < 5000; ++i)
    {
      uInt32 value = first.next();
      // ASSERT ends the test at the first disagreement, since later steps would differ as well.
      ASSERT_EQ(second.next(), value) << "seed " << seed << ", step " << i;
      ASSERT_LT(value, 1771875u) << "seed " << seed << ", step " << i;
    }
  }
}

TEST(Random, NewSeedLeavesExistingInstancesAlone)
{
  Random::setSeed(0);
  Random before;
  Random::setSeed(1771874);
  Random after;
  EXPECT_EQ(before.next(), 374441u);
  EXPECT_EQ(after.next(), 372025u);
}

}

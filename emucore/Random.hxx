// The pseudo-random source of power-on RAM contents. The RIOT and the
// cartridges with RAM each build one fresh instance and fill their RAM,
// first byte to last, with the low bytes of successive values. All
// instances of one run start from one shared seed, taken from the clock at
// the first construction.
#ifndef RANDOM_HXX
#define RANDOM_HXX

#include "Types.hxx"

class Random
{
  public:
    Random();

    // Advances the generator one step and returns the new value, which is
    // below 1771875.
    uInt32 next();

    // Fixes the seed of instances built from now on.
    static void setSeed(uInt32 seed);

  private:
    uInt32 myState;

    static uInt32 sharedSeed;
    static bool sharedSeedSet;
};

#endif

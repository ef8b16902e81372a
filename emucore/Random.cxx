#include "Random.hxx"

#include <ctime>

uInt32 Random::sharedSeed = 0;
bool Random::sharedSeedSet = false;

Random::Random()
{
  if(!sharedSeedSet)
    setSeed(static_cast<uInt32>(std::time(nullptr)));
  myState = sharedSeed;
}

uInt32 Random::next()
{
  // The multiply wraps modulo 2^32 only on the first step from a seed
  // above the modulus; that wrap is part of the sequence.
  myState = (myState * 2416u + 374441u) % 1771875u;
  return myState;
}

void Random::setSeed(uInt32 seed)
{
  sharedSeed = seed;
  sharedSeedSet = true;
}

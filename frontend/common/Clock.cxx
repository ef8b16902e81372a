#include "Clock.hxx"

#include <sys/time.h>

uInt32 currentMicroseconds()
{
  timeval now;
  gettimeofday(&now, nullptr);
  // Unsigned 32-bit arithmetic on purpose: the reading wraps, and callers
  // subtract two readings modulo 2^32.
  return static_cast<uInt32>(now.tv_sec) * 1000000u + static_cast<uInt32>(now.tv_usec);
}

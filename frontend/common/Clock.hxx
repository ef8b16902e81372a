// The wall clock that paces frames and measures the frame rate; the frame
// loop of each front end reads it in every pass.
#ifndef CLOCK_HXX
#define CLOCK_HXX

#include "Types.hxx"

// Microseconds modulo 2^32 (a wrap about every 71.6 minutes): use only the
// unsigned difference of two readings less than a wrap apart.
uInt32 currentMicroseconds();

#endif

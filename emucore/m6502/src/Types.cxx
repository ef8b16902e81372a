/*
 * Ends the program on a broken invariant; the message is flushed first because abort need not
 * flush streams.
 */
#include "Types.hxx"

#include <cstdio>
#include <cstdlib>

void assertionFailed(const char* condition, const char* file, int line)
{
  std::fprintf(stderr, "%s:%d: Assertion `%s' failed.\n", file, line, condition);
  std::fflush(stderr);
  std::abort();
}

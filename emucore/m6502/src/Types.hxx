// Integer types of the emulated machine and the invariant check used by
// every unit. The check stays active in every build type: a broken
// invariant (a page out of range, a bad address-space shape) must stop the
// program with the condition named, whatever NDEBUG says.
#ifndef TYPES_HXX
#define TYPES_HXX

#include <cstdint>

typedef uint8_t uInt8;
typedef uint16_t uInt16;
typedef uint32_t uInt32;
typedef int16_t Int16;
typedef int32_t Int32;

// Prints "<file>:<line>: Assertion `<condition>' failed." on the standard
// error stream and aborts.
[[noreturn]] void assertionFailed(const char* condition, const char* file, int line);

// For the few helpers of the processor's and the TIA's hot loops, which the
// compiler would otherwise leave as calls inside a large dispatch or loop.
// An attribute only, so that lambdas can carry it too; a function defined
// outside its class adds `inline`.
#define PLARIX_ALWAYS_INLINE __attribute__((always_inline))

#define plarixAssert(condition) \
  ((condition) ? static_cast<void>(0) : assertionFailed(#condition, __FILE__, __LINE__))

#endif

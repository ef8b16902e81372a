/*
 * Checks the table of event values by number: it starts at zero, a set changes one entry, and
 * numbers outside the table are ignored.
 */
#include <gtest/gtest.h>

#include <climits>

#include "Event.hxx"

namespace {

// Must equal the size of the table, as 62 also serves below as the first number outside it.
const Int32 numberOfTypes = 62;

Event::Type type(Int32 number)
{
  return static_cast<Event::Type>(number);
}

TEST(Event, StartsWithEveryValueZero)
{
  Event event;
  for(Int32 n = 0; n < numberOfTypes; ++n)
    EXPECT_EQ(event.get(type(n)), 0) << "event " << n;
}

TEST(Event, SetChangesOnlyItsOwnNumber)
{
  const Int32 values[] = {1, -1, 0x7FFFFFFF, INT_MIN, 2};
  for(Int32 value : values)
  {
    for(Int32 n = 0; n < numberOfTypes; ++n)
    {
      Event event;
      // Every other number holds a marker that must survive the set.
      for(Int32 other = 0; other < numberOfTypes; ++other)
        event.set(type(other), 1000 + other);
      // The markers 1000 to 1061 are all different and match none of the tested values, so a write
      // to a wrong entry shows up.
      event.set(type(n), value);
      for(Int32 other = 0; other < numberOfTypes; ++other)
      {
        Int32 expected = other == n ? value : 1000 + other;
        ASSERT_EQ(event.get(type(other)), expected)
          << "set " << n << " to " << value << ", read " << other;
      }
    }
  }
}

TEST(Event, NumbersOutsideTheTableAreIgnored)
{
  const Int32 outside[] = {-1, 62, 63, 1000, INT_MIN, INT_MAX};
  Event event;
  for(Int32 n : outside)
  {
    event.set(type(n), 77);
    EXPECT_EQ(event.get(type(n)), 0) << "event " << n;
  }
  // The ignored sets must not have landed on an entry inside the table either.
  for(Int32 n = 0; n < numberOfTypes; ++n)
    EXPECT_EQ(event.get(type(n)), 0) << "event " << n;
}

}

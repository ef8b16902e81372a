/*
 * Fills RectangleBuffer with numbered rectangles and reads them back, watching the storage pointer
 * to see when the buffer reallocates. Growth must keep the entries, and reset() must empty the
 * buffer but keep its storage.
 */
#include <gtest/gtest.h>

#include "RectangleBuffer.hxx"

namespace {

// The fields differ from each other for most n, so swapped or shifted entries show up: n = 3 gives
// x 3, y -3, w 4, h 6.
SDL_Rect rectNumber(int n)
{
  SDL_Rect rect;
  rect.x = static_cast<Sint16>(n);
  rect.y = static_cast<Sint16>(-n);
  rect.w = static_cast<Uint16>(n + 1);
  rect.h = static_cast<Uint16>(2 * n);
  return rect;
}

void expectRects(RectangleBuffer& buffer, int count)
{
  // The count comes first, because a shorter buffer would make the loop read past its entries.
  ASSERT_EQ(buffer.count(), static_cast<uInt32>(count));
  for(int n = 0; n < count; ++n)
  {
    SDL_Rect expected = rectNumber(n);
    const SDL_Rect& got = buffer.data()[n];
    ASSERT_EQ(got.x, expected.x) << "entry " << n;
    ASSERT_EQ(got.y, expected.y) << "entry " << n;
    ASSERT_EQ(got.w, expected.w) << "entry " << n;
    ASSERT_EQ(got.h, expected.h) << "entry " << n;
  }
}

// The 513th rectangle doubles 512 entries to 1024, keeping the first 512;
// nothing moves again until the 1025th.
TEST(RectangleBuffer, DoublesWhenFullAndKeepsTheEntries)
{
  RectangleBuffer buffer(512);
  for(int n = 0; n < 512; ++n)
    buffer.append(rectNumber(n));
  SDL_Rect* first = buffer.data();

  buffer.append(rectNumber(512));
  SDL_Rect* doubled = buffer.data();
  EXPECT_NE(doubled, first);
  expectRects(buffer, 513);

  for(int n = 513; n < 1024; ++n)
    buffer.append(rectNumber(n));
  EXPECT_EQ(buffer.data(), doubled);
  buffer.append(rectNumber(1024));
  EXPECT_NE(buffer.data(), doubled);
  expectRects(buffer, 1025);
}

TEST(RectangleBuffer, GrowsFromOneEntry)
{
  // Five entries pass through capacities 1, 2, 4 and 8.
  RectangleBuffer buffer(1);
  for(int n = 0; n < 5; ++n)
    buffer.append(rectNumber(n));
  expectRects(buffer, 5);
}

// Between frames the storage is kept: refilling allocates nothing.
TEST(RectangleBuffer, ResetKeepsTheStorage)
{
  // Six entries grow the capacity from 4 to 8, so the eight appended after reset() just fit.
  RectangleBuffer buffer(4);
  for(int n = 0; n < 6; ++n)
    buffer.append(rectNumber(n));
  SDL_Rect* storage = buffer.data();

  buffer.reset();
  EXPECT_EQ(buffer.count(), 0u);
  for(int n = 0; n < 8; ++n)
    buffer.append(rectNumber(n));
  EXPECT_EQ(buffer.data(), storage);
  expectRects(buffer, 8);
}

TEST(RectangleBufferDeathTest, NeedsRoomForOneEntry)
{
  EXPECT_DEATH(RectangleBuffer(0), "capacity >= 1");
}

}  // namespace

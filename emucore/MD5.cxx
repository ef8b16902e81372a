/*
 * Computes the MD5 digest of a memory block as lowercase hex text. update counts the bits and
 * transforms whole 64-byte blocks; finish sends the padding and the length through update again,
 * then encodes the state. The context carries the state and the unfinished block between these
 * calls, so finish must come last.
 */
#include "MD5.hxx"

#include <cstring>

namespace {

// The RFC 1321 context: the four state words, the message length in bits
// (low word first) and the block waiting to be transformed.
struct Context
{
    uInt32 state[4];
    uInt32 count[2];
    uInt8 buffer[64];
};

inline uInt32 rotateLeft(uInt32 x, int n)
{
  // The count must stay within 1 to 31, since a shift by 32 is undefined; the rotation table holds
  // 4 to 23.
  return (x << n) | (x >> (32 - n));
}

inline uInt32 F(uInt32 x, uInt32 y, uInt32 z)
{
  return (x & y) | (~x & z);
}
inline uInt32 G(uInt32 x, uInt32 y, uInt32 z)
{
  return (x & z) | (y & ~z);
}
inline uInt32 H(uInt32 x, uInt32 y, uInt32 z)
{
  return x ^ y ^ z;
}
inline uInt32 I(uInt32 x, uInt32 y, uInt32 z)
{
  return y ^ (x | ~z);
}

// Per round step: the message word, the rotation and the additive constant
// (the integer part of 2^32 x |sin(i + 1)|).
// clang-format off
const int wordIndex[64] = {
   0,  1,  2,  3,  4,  5,  6,  7,  8,  9, 10, 11, 12, 13, 14, 15,
   1,  6, 11,  0,  5, 10, 15,  4,  9, 14,  3,  8, 13,  2,  7, 12,
   5,  8, 11, 14,  1,  4,  7, 10, 13,  0,  3,  6,  9, 12, 15,  2,
   0,  7, 14,  5, 12,  3, 10,  1,  8, 15,  6, 13,  4, 11,  2,  9
};
// clang-format on

// clang-format off
const int rotation[64] = {
  7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22,
  5,  9, 14, 20, 5,  9, 14, 20, 5,  9, 14, 20, 5,  9, 14, 20,
  4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23,
  6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21
};
// clang-format on

// clang-format off
const uInt32 sine[64] = {
  0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a,
  0xa8304613, 0xfd469501, 0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be,
  0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821, 0xf61e2562, 0xc040b340,
  0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
  0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8,
  0x676f02d9, 0x8d2a4c8a, 0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c,
  0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70, 0x289b7ec6, 0xeaa127fa,
  0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
  0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92,
  0xffeff47d, 0x85845dd1, 0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1,
  0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391
};
// clang-format on

void transform(uInt32 state[4], const uInt8 block[64])
{
  uInt32 x[16];
  // Building the words low byte first from single bytes gives the same result on any host and
  // needs no alignment.
  for(int i = 0; i < 16; ++i)
    x[i] = uInt32(block[4 * i]) | (uInt32(block[4 * i + 1]) << 8) |
           (uInt32(block[4 * i + 2]) << 16) | (uInt32(block[4 * i + 3]) << 24);

  uInt32 a = state[0], b = state[1], c = state[2], d = state[3];
  for(int i = 0; i < 64; ++i)
  {
    uInt32 f;
    switch(i / 16)
    {
      case 0: f = F(b, c, d); break;
      case 1: f = G(b, c, d); break;
      case 2: f = H(b, c, d); break;
      default: f = I(b, c, d); break;
    }
    uInt32 next = b + rotateLeft(a + f + x[wordIndex[i]] + sine[i], rotation[i]);
    a = d;
    d = c;
    c = b;
    b = next;
  }
  state[0] += a;
  state[1] += b;
  state[2] += c;
  state[3] += d;
}

void encode(uInt8* output, const uInt32* input, int words)
{
  for(int i = 0; i < words; ++i)
    for(int j = 0; j < 4; ++j)
      output[4 * i + j] = uInt8(input[i] >> (8 * j));
}

// One update with the whole buffer: the bit count is set from the size
// directly, so it stays right for sizes of 512 MB and more.
void update(Context& context, const uInt8* input, uInt32 size)
{
  // Leaves before memcpy, which must not get a null pointer even for zero bytes.
  if(size == 0)
    return;
  uInt32 buffered = (context.count[0] >> 3) & 0x3F;
  uInt32 low = context.count[0] + (size << 3);
  // A sum smaller than before means the low word wrapped. The shift by 3 also drops the top three
  // bits of size, which size >> 29 restores: 0x20000001 bytes add 8 to the low word and 1 to the
  // high word.
  if(low < context.count[0])
    ++context.count[1];
  context.count[0] = low;
  context.count[1] += size >> 29;

  uInt32 room = 64 - buffered;
  uInt32 used = 0;
  if(size >= room)
  {
    std::memcpy(context.buffer + buffered, input, room);
    transform(context.state, context.buffer);
    // With an empty buffer and 130 bytes, the first block goes through the buffer, the second
    // straight from the input, and 2 bytes stay buffered.
    for(used = room; used + 63 < size; used += 64)
      transform(context.state, input + used);
    buffered = 0;
  }
  std::memcpy(context.buffer + buffered, input + used, size - used);
}

void finish(Context& context, uInt8 digest[16])
{
  static const uInt8 padding[64] = {0x80};
  uInt8 bits[8];
  // The length is saved first, because the padding passes through update and changes the count.
  encode(bits, context.count, 2);

  uInt32 buffered = (context.count[0] >> 3) & 0x3F;
  // Fills up to byte 56 of a block, leaving 8 for the length: 3 buffered bytes need 53, while 60
  // need 60 and spill into another block. The result is 1 to 64, within the padding array.
  uInt32 padLength = buffered < 56 ? 56 - buffered : 120 - buffered;
  update(context, padding, padLength);
  update(context, bits, 8);

  encode(digest, context.state, 4);
  std::memset(&context, 0, sizeof(context));
}

}

std::string md5Digest(const uInt8* image, uInt32 size)
{
  Context context = {{0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476}, {0, 0}, {0}};
  update(context, image, size);

  uInt8 digest[16];
  finish(context, digest);

  static const char hexDigits[] = "0123456789abcdef";
  std::string text;
  for(uInt8 byte : digest)
  {
    // The high digit goes first and zeros are kept, so 0x0A gives 0a and the text has 32
    // characters.
    text += hexDigits[byte >> 4];
    text += hexDigits[byte & 0x0F];
  }
  return text;
}

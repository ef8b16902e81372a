#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "MD5.hxx"

namespace {

struct Message
{
    const char* text;
    const char* digest;
};

// The test suite of RFC 1321, appendix A.5.
const Message rfcMessages[] = {
  {"", "d41d8cd98f00b204e9800998ecf8427e"},
  {"a", "0cc175b9c0f1b6a831c399e269772661"},
  {"abc", "900150983cd24fb0d6963f7d28e17f72"},
  {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
  {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
  {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
   "d174ab98d277d9f5a5611c2c9f419d9f"},
  {"1234567890123456789012345678901234567890"
   "1234567890123456789012345678901234567890",
   "57edf4a22be3c955ac49da2e2107b67a"},
};

TEST(MD5, RfcTestSuite)
{
  for(const Message& message : rfcMessages)
  {
    const uInt8* bytes = reinterpret_cast<const uInt8*>(message.text);
    EXPECT_EQ(md5Digest(bytes, std::strlen(message.text)), message.digest)
      << '"' << message.text << '"';
  }
}

// Bytes from xorshift32 (13, 17, 5) started at 0x2600, the low byte of
// each state; the digests are those md5sum prints for the same bytes.
std::vector<uInt8> pseudoRandomBytes(uInt32 size)
{
  std::vector<uInt8> bytes(size);
  uInt32 x = 0x2600;
  for(uInt8& byte : bytes)
  {
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    byte = static_cast<uInt8>(x);
  }
  return bytes;
}

struct Buffer
{
    uInt32 size;
    const char* digest;
};

// Around the padding and block boundaries: 55 bytes still leave room for
// the bit count in the last block, 56 to 63 need one more block.
// clang-format off
const Buffer buffers[] = {
  { 0, "d41d8cd98f00b204e9800998ecf8427e" },
  { 55, "ea7e89a6ec492af249cee149410b0094" },
  { 56, "c73de9078cfe1b05dc4040476af2248c" },
  { 63, "c90d1f463e137430231b8e6a3cc9b0a8" },
  { 64, "16ed965abc852ec0e5f377e6bd0e75c3" },
  { 65, "6ed1c098a5c841b78a0d596c8d174c85" },
  { 128, "58019f15b266beb6d61f16ee23c863e2" },
  { 524288, "2a801b728afd406c3f2e14221a17c304" },
};
// clang-format on

TEST(MD5, PseudoRandomBuffersMatchMd5sum)
{
  for(const Buffer& buffer : buffers)
  {
    std::vector<uInt8> bytes = pseudoRandomBytes(buffer.size);
    EXPECT_EQ(md5Digest(bytes.data(), buffer.size), buffer.digest) << buffer.size << " bytes";
  }
}

TEST(MD5, EmptyBufferWithoutStorage)
{
  EXPECT_EQ(md5Digest(nullptr, 0), "d41d8cd98f00b204e9800998ecf8427e");
}

}

// The RFC 1321 MD5 digest of a byte buffer as 32 lower-case hexadecimal
// digits: the key by which the properties file and the cartridge-type
// detection know a ROM image. The console calls it once while it is built,
// the detection again when it has to guess the scheme.
#ifndef MD5_HXX
#define MD5_HXX

#include <string>

#include "Types.hxx"

std::string md5Digest(const uInt8* image, uInt32 size);

#endif

/*
 * Turns a ROM image and its properties into a bank-switching device, and keeps the System page
 * table in step with the pages that device claims. Cartridge::create takes the scheme code from
 * the properties, or from detectType when they say Auto-detect, and finds the matching maker in a
 * table. Claims of read, write or device pages meet in claimPages, which needs mySystem set first,
 * as a scheme's install does. Claims already written are remembered, so an exact repeat costs no
 * table writes; a remembered claim must therefore go as soon as a new one touches its pages.
 */
#include "Cart.hxx"

#include <algorithm>
#include <cstring>
#include <vector>

#include "Cart2K.hxx"
#include "Cart3F.hxx"
#include "Cart4K.hxx"
#include "CartAR.hxx"
#include "CartCV.hxx"
#include "CartDPC.hxx"
#include "CartE0.hxx"
#include "CartE7.hxx"
#include "CartF4SC.hxx"
#include "CartF6.hxx"
#include "CartF6SC.hxx"
#include "CartF8.hxx"
#include "CartF8SC.hxx"
#include "CartFASC.hxx"
#include "CartFE.hxx"
#include "CartMB.hxx"
#include "CartMC.hxx"
#include "MD5.hxx"
#include "Props.hxx"
#include "Random.hxx"
#include "System.hxx"

namespace {

typedef Cartridge* (*SchemeMaker)(const uInt8* image, uInt32 size);

struct SchemeEntry
{
    const char* code;
    SchemeMaker make;
};

// Compared in this order, exactly and case-sensitively.
// clang-format off
const SchemeEntry schemes[] = {
  {"2K", [](const uInt8* image, uInt32) -> Cartridge* { return new Cartridge2K(image); }},
  {"3F", [](const uInt8* image, uInt32 size) -> Cartridge* { return new Cartridge3F(image, size); }},
  {"4K", [](const uInt8* image, uInt32) -> Cartridge* { return new Cartridge4K(image); }},
  {"AR", [](const uInt8* image, uInt32 size) -> Cartridge* { return new CartridgeAR(image, size); }},
  {"DPC", [](const uInt8* image, uInt32 size) -> Cartridge* { return new CartridgeDPC(image, size); }},
  {"E0", [](const uInt8* image, uInt32) -> Cartridge* { return new CartridgeE0(image); }},
  {"E7", [](const uInt8* image, uInt32) -> Cartridge* { return new CartridgeE7(image); }},
  {"F4SC", [](const uInt8* image, uInt32) -> Cartridge* { return new CartridgeF4SC(image); }},
  {"F6", [](const uInt8* image, uInt32) -> Cartridge* { return new CartridgeF6(image); }},
  {"F6SC", [](const uInt8* image, uInt32) -> Cartridge* { return new CartridgeF6SC(image); }},
  {"F8", [](const uInt8* image, uInt32) -> Cartridge* { return new CartridgeF8(image); }},
  {"F8SC", [](const uInt8* image, uInt32) -> Cartridge* { return new CartridgeF8SC(image); }},
  {"FASC", [](const uInt8* image, uInt32) -> Cartridge* { return new CartridgeFASC(image); }},
  {"FE", [](const uInt8* image, uInt32) -> Cartridge* { return new CartridgeFE(image); }},
  {"MC", [](const uInt8* image, uInt32 size) -> Cartridge* { return new CartridgeMC(image, size); }},
  {"MB", [](const uInt8* image, uInt32) -> Cartridge* { return new CartridgeMB(image); }},
  {"CV", [](const uInt8* image, uInt32 size) -> Cartridge* { return new CartridgeCV(image, size); }},
};
// clang-format on

// Images whose scheme cannot be told from size and contents.
const char* const knownImages[][2] = {
  {"5336f86f6b982cc925532f2e80aa1e17", "E0"},
  {"b311ab95e85bc0162308390728a7361d", "E0"},
  {"c29f8db680990cb45ef7fef6ab57a2c2", "E0"},
  {"085322bae40d904f53bdcc56df0593fc", "E0"},
  {"c7f13ef38f61ee2367ada94fdcc6d206", "E0"},
  {"6339d28c9a7f92054e70029eb0375837", "E0"},
  {"27c6a2ca16ad7d814626ceea62fa8fb4", "E0"},
  {"3347a6dd59049b15a38394aa2dafa585", "E0"},
  {"6dda84fb8e442ecf34241ac0d1d91d69", "F6SC"},
  {"57fa2d09c9e361de7bd2aa3a9575a760", "F8SC"},
  {"3a771876e4b61d42e3a3892ad885d889", "F8SC"},
  {"efefc02bbc5258815457f7a5b8d8750a", "FASC"},
  {"7e51a58de2c0db7d33715f518893b0db", "FASC"},
  {"9947f1ebabb56fd075a96c6d37351efa", "FASC"},
  {"0443cfa9872cdb49069186413275fa21", "E7"},
  {"76f53abbbf39a0063f24036d6ee0968a", "E7"},
  {"3b76242691730b2dd22ec0ceab351bc6", "E7"},
  {"ac7c2260378975614192ca2bc3d20e0b", "FE"},
  {"4f618c2429138e0280969193ed6c107e", "FE"},
  {"6d842c96d5a01967be9680080dd5be54", "DPC"},
  {nullptr, nullptr},
};

// The image reads as if followed by zeros; every scheme copies at most
// this much from a fixed-size view of it.
const uInt32 paddedImageSize = 65536;

uInt8 byteAt(const uInt8* image, uInt32 size, uInt32 offset)
{
  // Offsets past the end give zero, so the comparisons below may run beyond a short image without
  // reading outside it.
  return offset < size ? image[offset] : 0;
}

// Compares just the first two blocks. With a block of 2048, bytes from 4096 on are not looked at,
// and a 3000-byte image counts as zero from offset 3000 to 4095.
bool blockRepeats(const uInt8* image, uInt32 size, uInt32 block)
{
  for(uInt32 i = 0; i < block; ++i)
  {
    if(byteAt(image, size, i) != byteAt(image, size, block + i))
      return false;
  }
  return true;
}

bool firstPageUniform(const uInt8* image, uInt32 size)
{
  for(uInt32 i = 1; i < 256; ++i)
  {
    if(byteAt(image, size, i) != byteAt(image, size, 0))
      return false;
  }
  return true;
}

const char* knownImageType(const std::string& digest)
{
  // The row of null pointers ends the search; without it the loop would run off the table for an
  // unlisted digest.
  for(uInt32 i = 0; knownImages[i][0] != nullptr; ++i)
  {
    if(digest == knownImages[i][0])
      return knownImages[i][1];
  }
  return nullptr;
}

const SchemeEntry* findScheme(const std::string& code)
{
  // The entry is taken by reference because its address is returned; the address of a loop copy
  // would be dead by then.
  for(const SchemeEntry& entry : schemes)
  {
    if(code == entry.code)
      return &entry;
  }
  return nullptr;
}

}  // namespace

// The value comes from the properties file, so it is outside input: no
// assertion, but a plain message for the program to show.
Cartridge::UnknownType::UnknownType(const std::string& type)
  : std::runtime_error("ERROR: Cartridge type \"" + type + "\" is unknown" +
                       "; set \"Cartridge.Type\" to a supported scheme")
{
}

Cartridge* Cartridge::create(const uInt8* image, uInt32 size, const Properties& properties)
{
  std::string type = properties.get("Cartridge.Type");
  if(type == "Auto-detect")
    type = detectType(image, size);

  const SchemeEntry* scheme = findScheme(type);
  if(scheme == nullptr)
    throw UnknownType(type);

  // The zeros let a scheme copy its fixed amount even from a shorter image, while an image above
  // 65536 bytes keeps its full length. The buffer is freed when create returns, so a scheme must
  // copy what it keeps and never hold this pointer.
  std::vector<uInt8> padded(std::max(size, paddedImageSize), 0);
  // An empty image may come with a null pointer, which memcpy must not be given even for zero
  // bytes.
  if(size > 0)
    std::memcpy(padded.data(), image, size);
  // The scheme gets the image's own size, not the padded one: AR, for one, works out its number of
  // loads from it. The caller owns the new object.
  return scheme->make(padded.data(), size);
}

std::string Cartridge::detectType(const uInt8* image, uInt32 size)
{
  // The digest comes first because the size would mislead: a listed 8192-byte E0 image would at
  // best be taken for F8 below.
  const char* known = knownImageType(md5Digest(image, size));
  if(known != nullptr)
    return known;

  // Zero is a multiple too, so an empty image also ends here.
  if(size % CartridgeAR::loadImageSize == 0)
    return "AR";
  // The repeat tests must go from the smallest block up. An 8 KB image of four equal 2 KB blocks
  // passes this test and the next two, and the order makes it 2K.
  if(size == 2048 || blockRepeats(image, size, 2048))
    return "2K";
  if(size == 4096 || blockRepeats(image, size, 4096))
    return "4K";
  if(size == 8192 || blockRepeats(image, size, 8192))
    return "F8";
  if(size == 12288)
    return "FASC";
  if(size == 32768)
    return "F4SC";
  if(size == 65536)
    return "MB";
  if(size == 131072)
    return "MC";
  // Reached by 16384-byte images and by odd sizes that passed no test above, so detection always
  // gives some code.
  return firstPageUniform(image, size) ? "F6SC" : "F6";
}

Cartridge::Cartridge()
  : myClaims(),
    myClaimCount(0)
{
}

Cartridge::~Cartridge()
{
}

void Cartridge::claimReadPages(uInt16 start, uInt16 end, const uInt8* bytes, uInt16 offsetMask)
{
  claimPages(start, end, bytes, nullptr, offsetMask);
}

void Cartridge::claimWritePages(uInt16 start, uInt16 end, uInt8* bytes, uInt16 offsetMask)
{
  claimPages(start, end, nullptr, bytes, offsetMask);
}

void Cartridge::claimDevicePages(uInt16 start, uInt16 end)
{
  claimPages(start, end, nullptr, nullptr, 0);
}

uInt16 Cartridge::hotSpotPage(uInt16 lowestHotSpot) const
{
  // With 64-byte pages the mask is 0x3F, and a hot spot at 0x1FF8 gives 0x1FC0.
  return lowestHotSpot & ~mySystem->pageMask();
}

void Cartridge::fillRandom(uInt8* ram, uInt32 size)
{
  // The contents follow Random's seed, so a caller that needs repeatable runs must set it before
  // the cartridge is built.
  Random random;
  for(uInt32 i = 0; i < size; ++i)
    ram[i] = random.next() & 0xFF;
}

void Cartridge::claimPages(uInt16 start, uInt16 end, const uInt8* readBytes, uInt8* writeBytes,
                           uInt16 offsetMask)
{
  Claim claim = {start, end, readBytes, writeBytes, offsetMask};
  // Skipping the writes is right only while the list matches the page table, which is why each
  // claim that gets past here is remembered.
  if(holdsClaim(claim))
    return;
  remember(claim);

  // The page table holds whole pages, each served by one piece of its
  // array: a claim that split a page, or an array shorter than a page,
  // would hand the page bytes that the claim does not hold.
  const uInt32 pageSize = mySystem->pageMask() + 1u;
  const bool hasArray = readBytes != nullptr || writeBytes != nullptr;
  plarixAssert(((start | end) & mySystem->pageMask()) == 0);
  plarixAssert(!hasArray || offsetMask + 1u >= pageSize);

  // One run of pages for each stretch of the arrays that the offset walks
  // through without wrapping; with no array, one run for all.
  const uInt32 stretch = hasArray ? offsetMask + 1u : 0x10000;
  System::PageAccess access;
  access.device = this;
  // The address is kept in 32 bits because the end of a stretch can be 0x10000, which would wrap
  // to 0 in 16.
  for(uInt32 address = start; address < end;)
  {
    // For 0x1000 to 0x2000 with offsetMask 0x7FF the stretch is 0x800: the first run ends at (2 +
    // 1) * 0x800 = 0x1800, the second at 0x2000. Both start at offset 0, so the 2 KB shows twice.
    uInt32 runEnd = std::min<uInt32>(end, (address / stretch + 1) * stretch);
    uInt32 offset = address & offsetMask;
    access.peekBase = readBytes != nullptr ? readBytes + offset : nullptr;
    access.pokeBase = writeBytes != nullptr ? writeBytes + offset : nullptr;
    mySystem->setPageRun(static_cast<uInt16>(address >> mySystem->pageShift()),
                         static_cast<uInt16>((runEnd - address) / pageSize), access);
    address = runEnd;
  }
}

// Newest first: a strobe repeats the bank switch that claimed last.
bool Cartridge::holdsClaim(const Claim& claim) const
{
  for(uInt32 i = myClaimCount; i-- > 0;)
  {
    const Claim& held = myClaims[i];
    if(held.start == claim.start && held.end == claim.end && held.readBytes == claim.readBytes &&
       held.writeBytes == claim.writeBytes && held.offsetMask == claim.offsetMask)
      return true;
  }
  return false;
}

// The new claim replaces every held one it overlaps, even in part. A bank
// switch claims the pages of the newest claim again, which no other held
// claim overlaps.
void Cartridge::remember(const Claim& claim)
{
  Claim* newest = myClaimCount > 0 ? &myClaims[myClaimCount - 1] : nullptr;
  if(newest != nullptr && newest->start == claim.start && newest->end == claim.end)
  {
    *newest = claim;
    return;
  }
  uInt32 kept = 0;
  for(uInt32 i = 0; i < myClaimCount; ++i)
  {
    // Ends are exclusive, so neighbours do not overlap. A new claim of 0x1800-0x1C00 keeps a held
    // 0x1000-0x1800 but drops a held 0x1800-0x2000 whole, as that one no longer describes all its
    // pages.
    if(myClaims[i].end <= claim.start || myClaims[i].start >= claim.end)
      myClaims[kept++] = myClaims[i];
  }
  // A full list is emptied rather than overrun. The page table keeps its entries; the dropped
  // claims are merely written again when next made.
  if(kept == claimCapacity)
    kept = 0;
  myClaims[kept] = claim;
  myClaimCount = kept + 1;
}

Cartridge::Cartridge(const Cartridge&)
  : Device(),
    myClaims(),
    myClaimCount(0)
{
  // A cartridge must not be copied: page-table entries name the original as their device, so a
  // copy would own none of the pages.
  plarixAssert(false);
}

Cartridge& Cartridge::operator=(const Cartridge&)
{
  plarixAssert(false);
  return *this;
}

// The 6502 functional test as both benchmark programs run it: its 64 KB
// image in RAM on a 16-bit System, the engine attached first, started at
// 0x0400 and run to its success loop.
#ifndef FUNCTIONALTEST_HXX
#define FUNCTIONALTEST_HXX

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "D6502.hxx"
#include "FlatRam.hxx"
#include "System.hxx"

// Instructions from the start at 0x0400 to the success loop at 0x3469.
const uInt32 instructionsToSuccess = 30648048;
const uInt16 successLoop = 0x3469;

// Empty, or shorter than 64 KB, when the shared directory is absent.
inline std::vector<uInt8> functionalTestImage()
{
  std::ifstream in(std::string(PLARIX_SHARED_DIR) +
                     "/testdata/6502-functional/6502_functional_test_storedB.bin",
                   std::ios::binary);
  return std::vector<uInt8>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

template<class Engine> void loadFunctionalTest(System& system, const std::vector<uInt8>& image)
{
  FlatRam* ram = new FlatRam;
  system.attach(new Engine(1));
  system.attach(ram);
  ram->load(0x0000, image);
  D6502(system).setPC(0x0400);
}

inline bool reachedSuccessLoop(System& system)
{
  return D6502(system).getPC() == successLoop;
}

#endif

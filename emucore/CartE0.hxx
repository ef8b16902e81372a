// 8 KB cartridge in eight 1 KB slices, shown in four 1 KB segments of the
// window: segments 0-2 (0x1000, 0x1400, 0x1800) take any slice, chosen by
// touching 0x1FE0-0x1FE7, 0x1FE8-0x1FEF and 0x1FF0-0x1FF7 (the slice is the
// address's low three bits); segment 3 always shows slice 7, whose top page
// holds the hot spots. install and reset show slices 4, 5, 6, 7. Only the
// hot-spot page and writes reach the scheme.
#ifndef CARTE0_HXX
#define CARTE0_HXX

#include "Cart.hxx"

class CartridgeE0 : public Cartridge
{
  public:
    explicit CartridgeE0(const uInt8* image);

    const char* name() const override;
    void reset() override;
    void install(System& system) override;
    uInt8 peek(uInt16 address) override;
    void poke(uInt16 address, uInt8 value) override;

    void selectSegment0(uInt16 slice);
    void selectSegment1(uInt16 slice);
    void selectSegment2(uInt16 slice);

  private:
    void selectSegment(uInt16 segment, uInt16 slice);
    void showStartSlices();
    void accessHotSpot(uInt16 offset);

    uInt16 mySegmentSlice[4];
    uInt8 myImage[8192];
};

#endif

// The television interface adaptor: video registers, object timing,
// collision and input registers, the two frame buffers, palettes, the
// message overlay and the forwarding of audio-register writes to the
// Sound. It serves every processor access to an address with A12 and A7
// clear. runFrame runs the CPU until a VSYNC write ends vertical sync. The
// picture is drawn lazily: every register access first draws the frame up
// to the colour clock of the access (three colour clocks per system cycle,
// 228 per scanline), or owes that drawing to the next access that can
// change the picture, or to the frame's end, when nothing it changes can
// show before then.
#ifndef TIA_HXX
#define TIA_HXX

#include <array>
#include <cstdint>
#include <string>

#include "Control.hxx"
#include "Device.hxx"
#include "MediaSrc.hxx"
#include "Sound.hxx"
#include "Types.hxx"

class Console;
class System;

class TIA : public Device, public MediaSource
{
  public:
    // The write registers, by address & 0x3F; 0x2D-0x3F are none.
    // clang-format off
    enum WriteRegister : uInt8
    {
      VSYNC,  VBLANK, WSYNC,  RSYNC,  NUSIZ0, NUSIZ1, COLUP0, COLUP1,  // 0x00
      COLUPF, COLUBK, CTRLPF, REFP0,  REFP1,  PF0,    PF1,    PF2,     // 0x08
      RESP0,  RESP1,  RESM0,  RESM1,  RESBL,  AUDC0,  AUDC1,  AUDF0,   // 0x10
      AUDF1,  AUDV0,  AUDV1,  GRP0,   GRP1,   ENAM0,  ENAM1,  ENABL,   // 0x18
      HMP0,   HMP1,   HMM0,   HMM1,   HMBL,   VDELP0, VDELP1, VDELBL,  // 0x20
      RESMP0, RESMP1, HMOVE,  HMCLR,  CXCLR                            // 0x28
    };
    // clang-format on

    TIA(const Console& console, Sound& sound);
    virtual ~TIA();

    // A TIA owns its frame buffers; copying stops the program.
    TIA(const TIA&);
    TIA& operator=(const TIA&);

    const char* name() const override;
    void reset() override;
    void rebaseCycles() override;
    void install(System& system) override;
    uInt8 peek(uInt16 address) override;
    void poke(uInt16 address, uInt8 value) override;

    void runFrame() override;
    bool setPaused(bool state) override;
    void showMessage(const std::string& message, Int32 duration) override;
    const uInt8* currentFrame() const override;
    const uInt8* previousFrame() const override;
    const uInt32* palette() const override;
    uInt32 height() const override;
    uInt32 width() const override;
    uInt32 scanlineCount() const override;

    // Class-wide lookup tables, rebuilt with the same content by every
    // constructor and never written otherwise. The mask tables hold four
    // rows per shape, one per alignment (position & 3), each 320 entries:
    // an object at pos is drawn through entry 160 - (pos & ~3) of the row
    // for its alignment, indexed by pixel column 0-159.

    // [row: 0 repeated, 1 reflected][column]: the playfield bit shown there.
    alignas(4) static uInt32 playfieldMaskTable[2][160];
    // [alignment][first copy suppressed][NUSIZ mode][i]: graphics bit mask.
    alignas(4) static uInt8 playerMaskTable[4][2][8][320];
    // [alignment][NUSIZ mode][size][i]: 1 where the missile covers.
    alignas(4) static uInt8 missileMaskTable[4][8][4][320];
    // [alignment][size][i]: 1 where the ball covers.
    alignas(4) static uInt8 ballMaskTable[4][4][320];
    // Shows nothing; indexed by the column directly.
    alignas(4) static uInt8 zeroMaskTable[640];
    static uInt8 bitReverseTable[256];
    // [NUSIZ mode][old position][new position]: 0xFF, 1 or 0 (see RESP0).
    static uInt8 playerPositionResetWhenTable[8][160][160];
    // [object bits]: the collision latches of every pair in the set.
    static uInt16 collisionTable[64];

    // Colour clocks by which a write's effect trails the write, by
    // register; DelayByCycle marks the playfield registers, whose delay
    // playfieldDelayTable gives by the processor cycle of the write.
    static constexpr Int16 DelayByCycle = -1;
    static const std::array<Int16, 64> pokeDelayTable;
    static const Int32 playfieldDelayTable[4];
    static const uInt8 hmoveBlankTable[76];
    static const Int32 hmoveMotionTable[76][16];

    static const uInt32 ntscPalette[256];
    static const uInt32 palPalette[256];
    static const uInt32 messageGlyphs[36];

  private:
    // Object bits, as in myEnabledObjects and the collision and priority tables.
    static constexpr uInt8 P0Bit = 0x01;
    static constexpr uInt8 M0Bit = 0x02;
    static constexpr uInt8 P1Bit = 0x04;
    static constexpr uInt8 M1Bit = 0x08;
    static constexpr uInt8 BLBit = 0x10;
    static constexpr uInt8 PFBit = 0x20;
    static constexpr uInt8 ScoreBit = 0x40;
    static constexpr uInt8 PriorityBit = 0x80;
    // A set of objects indexes pieceDrawers and collisionTable.
    static_assert((P0Bit | M0Bit | P1Bit | M1Bit | BLBit | PFBit) == 0x3F &&
                    P0Bit + M0Bit + P1Bit + M1Bit + BLBit + PFBit == 0x3F,
                  "the six object bits fill the low six bits, none shared");
    static_assert(ScoreBit == 0x02 << 5 && PriorityBit == 0x04 << 5,
                  "CTRLPF's score and priority bits moved up by five");

    typedef void (TIA::*PieceDrawer)(uInt32 column, uInt32 count);
    static const PieceDrawer pieceDrawers[64];

    template<uInt8 objects> void drawPiece(uInt32 column, uInt32 count);

    void buildPriorityEncoder();
    void buildBallMaskTable();
    void buildCollisionTable();
    void buildMissileMaskTable();
    void buildPlayerMaskTable();
    void computePlayerPositionResetWhenTable();
    void buildBitReverseTable();
    void buildPlayfieldMaskTable();

    void readDisplayWindow();
    Int32 horizontalPosition(Int32 clock) const;
    uInt32 cycleSinceFrameStart(Int32 clock) const;

    // Brings the frame up to the colour clock with the present state; the
    // drawing may be owed until an access that can change the picture.
    void renderUpTo(Int32 clock);
    bool passesNoLineEnd(Int32 ahead) const;
    bool endsLeftOfTheWindow(Int32 ahead) const;
    // Draws the frame with the present state up to the colour clock, now.
    void drawUpTo(Int32 clock);
    void endScanline();
    void stepStarfield();
    void drawMessage();

    static const uInt8* playerMask(Int16 position, uInt8 nusiz, bool suppressFirstCopy);
    static const uInt8* missileMask(Int16 position, uInt8 nusiz, uInt8 size);
    static const uInt8* ballMask(Int16 position, uInt8 size);
    void selectPlayerMasks();
    void selectM0Mask();
    void selectM1Mask();
    void selectBallMask();
    void updatePlayerGraphics();
    void updateBallEnable();
    void setEnabled(uInt8 bit, bool enabled);

    void writeVSYNC(uInt8 value, Int32 now);
    void writeVBLANK(uInt8 value);
    void writeWSYNC();
    bool keepsState(uInt8 reg, uInt8 value) const;
    static bool drawsNothing(uInt8 reg);
    void owePicture(Int32 clock);
    void writeRegister(uInt8 reg, uInt8 value, Int32 now);
    void writeColor(uInt32& color, uInt8 value);
    uInt32 colorOf(uInt8 value) const;
    void writeCTRLPF(uInt8 value, Int32 hpos);
    void writeREFP(bool& reflect, uInt8& graphics, uInt8 value);
    void writePlayfield(uInt32 keep, uInt32 bits);
    void writeRESP(Int16& position, const uInt8*& mask, uInt8 nusiz, Int32 now, Int32 hpos);
    void writeRESMBL(uInt8 reg, Int32 now, Int32 hpos);
    void writeAudio(Sound::Register reg, uInt8 value);
    static Int16 lockedMissilePosition(Int16 player, uInt8 nusiz);
    void writeHMM0(uInt8 value, Int32 now);
    void writeHMOVE(Int32 now, Int32 hpos);

    uInt8 readInput(uInt8 reg);
    uInt8 paddleInput(Controller::Port port, Controller::AnalogPin pin);

    const Console& myConsole;
    Sound& mySound;

    bool myPauseState;
    Int32 myMessageFramesLeft;
    std::string myMessageText;

    uInt32 myLastSoundUpdateCycle;
    bool myColorLossEnabled;

    uInt8* myCurrentFrameBuffer;
    uInt8* myPreviousFrameBuffer;
    uInt8* myFramePointer;

    uInt32 myXStart;
    uInt32 myWidth;
    uInt32 myYStart;
    uInt32 myHeight;

    uInt32 myStartDisplayOffset;
    uInt32 myStopDisplayOffset;

    // The stamps that rebaseCycles moves start at 0, since install rebases
    // them before the first reset gives them their values.
    Int32 myClockWhenFrameStarted = 0;
    Int32 myClockStartDisplay = 0;
    Int32 myClockStopDisplay = 0;
    Int32 myClockAtLastUpdate = 0;
    Int32 myClocksToEndOfScanLine;

    uInt32 myScanlineCountForLastFrame;
    Int32 myVSYNCFinishClock = 0;
    // The furthest clock up to which drawing is owed by accesses whose
    // state changes could not show; the next drawing goes at least that far.
    Int32 myDeferredClock = 0;

    uInt8 myEnabledObjects;

    uInt8 myVSYNC;
    uInt8 myVBLANK;
    uInt8 myNUSIZ0;
    uInt8 myNUSIZ1;

    uInt8 myPlayfieldPriorityAndScore;
    uInt32 myColor[4];
    uInt8 myPriorityEncoder[2][256];

    uInt32& myCOLUBK;
    uInt32& myCOLUPF;
    uInt32& myCOLUP0;
    uInt32& myCOLUP1;

    uInt8 myCTRLPF;
    bool myREFP0;
    bool myREFP1;
    uInt32 myPF;
    uInt8 myGRP0;
    uInt8 myGRP1;
    uInt8 myDGRP0;
    uInt8 myDGRP1;
    bool myENAM0;
    bool myENAM1;
    bool myENABL;
    bool myDENABL;
    uInt8 myHMP0;
    uInt8 myHMP1;
    uInt8 myHMM0;
    uInt8 myHMM1;
    uInt8 myHMBL;
    bool myVDELP0;
    bool myVDELP1;
    bool myVDELBL;
    bool myRESMP0;
    bool myRESMP1;

    uInt16 myCollision;

    Int16 myPOSP0;
    Int16 myPOSP1;
    Int16 myPOSM0;
    Int16 myPOSM1;
    Int16 myPOSBL;

    uInt8 myCurrentGRP0;
    uInt8 myCurrentGRP1;

    const uInt8* myCurrentBLMask;
    const uInt8* myCurrentM0Mask;
    const uInt8* myCurrentM1Mask;
    const uInt8* myCurrentP0Mask;
    const uInt8* myCurrentP1Mask;
    // Set by a RESP that hides a player's first copy; the line's end
    // shows it again. While clear, both player masks are the ones their
    // position and NUSIZ select.
    bool myFirstCopySuppressed;
    const uInt32* myCurrentPFMask;

    uInt32 myDumpDisabledCycle = 0;
    bool myDumpEnabled;

    Int32 myLastHMOVEClock = 0;
    bool myHMOVEBlankEnabled;
    bool myAllowHMOVEBlanks;

    bool myM0StarfieldEnabled;
    uInt32 myM0StarfieldCounter;
};

#endif

// The emulation core's audio output. The TIA hands every write to one of
// its six audio registers to writeRegister; the sound-server client of the
// front ends implements it. A plain Sound is a silent sink.
#ifndef SOUND_HXX
#define SOUND_HXX

#include "Types.hxx"

class Sound
{
  public:
    // The TIA's audio registers (their TIA addresses in the comments).
    enum Register : Int32
    {
      AUDF0 = 0,  // 0x17, frequency divider of channel 0
      AUDF1 = 1,  // 0x18, frequency divider of channel 1
      AUDC0 = 2,  // 0x15, waveform control of channel 0
      AUDC1 = 3,  // 0x16, waveform control of channel 1
      AUDV0 = 4,  // 0x19, volume of channel 0
      AUDV1 = 5   // 0x1A, volume of channel 1
    };

    Sound();
    virtual ~Sound();

    // Called on every audio-register write with the whole byte written
    // and the system cycles since the previous audio-register write.
    // Forwards the register and value to setRegister; an implementation
    // that needs only the values overrides setRegister.
    virtual void writeRegister(Register reg, uInt8 value, uInt32 cycles);
    virtual void setRegister(Register reg, uInt8 value);
    // True silences the output, false restores it.
    virtual void mute(bool state);
};

#endif

// A Sound for tests and benchmarks: keeps every audio-register write the
// TIA hands it (register, whole byte, cycles since the previous write) and
// every mute request, and plays nothing.
#ifndef RECORDINGSOUND_HXX
#define RECORDINGSOUND_HXX

#include <vector>

#include "Sound.hxx"
#include "Types.hxx"

class RecordingSound : public Sound
{
  public:
    struct Write
    {
        Register reg;
        uInt8 value;
        uInt32 cycles;
    };

    void writeRegister(Register reg, uInt8 value, uInt32 cycles) override;
    void mute(bool state) override;

    // Benchmarks switch recording off so long runs do not grow memory.
    void setRecording(bool state);

    const std::vector<Write>& writes() const;
    const std::vector<bool>& mutes() const;

  private:
    bool myRecording = true;
    std::vector<Write> myWrites;
    std::vector<bool> myMutes;
};

#endif

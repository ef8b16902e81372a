// The sound-server client, the programs' Sound. main creates it before the
// console with the configured volume; the constructor starts "plarix-sound"
// (found through the executable search path) with a pipe on its standard
// input. The TIA's audio-register writes reach setRegister, pause and
// resume reach mute; every change goes to the server as one byte. When the
// server cannot be started or has gone, the client falls silent for good
// and the emulation carries on.
#ifndef SOUNDUNIX_HXX
#define SOUNDUNIX_HXX

#include "Sound.hxx"
#include "Types.hxx"

class SoundUnix : public Sound
{
  public:
    explicit SoundUnix(Int32 volume);
    // Sends the close message and closes the pipe; reaps a server that has
    // ended, but does not wait for one that runs.
    ~SoundUnix() override;

    // Sends the register's masked value when it differs from the last one
    // sent.
    void setRegister(Register reg, uInt8 value) override;
    // Sends mute (true) or unmute (false), every time.
    void mute(bool state) override;

  private:
    SoundUnix(const SoundUnix&) = delete;
    SoundUnix& operator=(const SoundUnix&) = delete;

    void startServer(Int32 volume);
    bool serverGone();
    // True when the server had ended and has been reaped now.
    bool reapServer();
    void send(uInt8 message);

    bool myDisabled;
    // -1 once the server has been reaped, or when it never started.
    Int32 myServerPid;
    Int32 myPipeFd;
    uInt8 myLastAUDC0;
    uInt8 myLastAUDC1;
    uInt8 myLastAUDF0;
    uInt8 myLastAUDF1;
    uInt8 myLastAUDV0;
    uInt8 myLastAUDV1;
};

#endif

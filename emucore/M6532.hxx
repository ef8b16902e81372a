// The console's 6532 RIOT: 128 bytes of RAM, the interval timer, port A
// (pins 1 to 4 of both controller ports) and port B (the front-panel
// switches). RAM pages are served straight through the page table; only the
// register pages reach peek and poke. The timer is not counted down: the
// RIOT keeps the value written and the system cycle of the write and works
// out the count at each read. The System rebases that stamp at every frame
// start.
#ifndef M6532_HXX
#define M6532_HXX

#include "Device.hxx"
#include "Types.hxx"

class Console;

class M6532 : public Device
{
  public:
    // Fills the RAM from a fresh Random, then resets.
    explicit M6532(const Console& console);
    ~M6532() override;

    const char* name() const override;
    // Restarts the timer as if 100 had been written to TIM64T at cycle 0
    // and clears the direction registers; the RAM keeps its contents.
    void reset() override;
    void rebaseCycles() override;
    void install(System& system) override;
    uInt8 peek(uInt16 address) override;
    void poke(uInt16 address, uInt8 value) override;

  private:
    M6532(const M6532&);
    M6532& operator=(const M6532&);

    uInt8 readPortA();
    void writePortA(uInt8 value);
    void writeTimer(uInt16 address, uInt8 value);
    uInt8 readTimer();
    uInt8 readInterruptFlag() const;
    // Whether the timer has run past its end (the count read would be
    // negative), measured at the present system cycle.
    bool timerExpired() const;

    const Console& myConsole;
    uInt8 myRam[128];
    uInt32 myTimerValue;
    // log2 of the interval: 0, 3, 6 or 10.
    uInt32 myTimerShift;
    uInt32 myTimerSetCycle;
    uInt32 myExpiryReadCycle;
    // Set by the first timer read after the expiry that clears the flag.
    bool myExpiryRead;
    uInt8 myDataDirectionA;
    uInt8 myDataDirectionB;
};

#endif

// One emulated 2600 built around a cartridge ROM image. The constructor
// digests the image, looks up the cartridge's properties, builds the
// controllers, the switches, the bus with CPU, RIOT, TIA and cartridge, and
// powers the machine on. After that the console only hands out its parts:
// the RIOT and the TIA reach the controllers and switches through it, the
// front ends the frame source and the properties.
#ifndef CONSOLE_HXX
#define CONSOLE_HXX

#include "Control.hxx"
#include "Props.hxx"
#include "Types.hxx"

class Event;
class MediaSource;
class PropertiesSet;
class Sound;
class Switches;
class System;

class Console
{
  public:
    // The image only has to stay valid while the constructor runs; the
    // event table and the sound must outlive the console. Passes on
    // Cartridge::UnknownType, having built nothing.
    Console(const uInt8* image, uInt32 size, const char* filename, const Event& event,
            PropertiesSet& propertiesSet, Sound& sound);
    virtual ~Console();

    const Properties& properties() const;
    // The right controller for Right, the left one for any other value.
    Controller& controller(Controller::Port port) const;
    MediaSource& mediaSource() const;
    Switches& switches() const;
    System& system() const;

    // The default of every property key; stands behind every record read
    // from the properties file. Each call restores the defaults.
    static const Properties& fallbackProperties();

  private:
    Console(const Console&);
    Console& operator=(const Console&);

    Controller* myControllers[2];
    const Event& myEvent;
    MediaSource* myMediaSource;
    Properties myProperties;
    Switches* mySwitches;
    System* mySystem;
};

#endif

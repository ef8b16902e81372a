#include "Console.hxx"

#include "Booster.hxx"
#include "Cart.hxx"
#include "CartAR.hxx"
#include "Driving.hxx"
#include "Event.hxx"
#include "Joystick.hxx"
#include "Keyboard.hxx"
#include "M6502High.hxx"
#include "M6502Low.hxx"
#include "M6532.hxx"
#include "MD5.hxx"
#include "MediaSrc.hxx"
#include "Paddles.hxx"
#include "PropsSet.hxx"
#include "Sound.hxx"
#include "Switches.hxx"
#include "System.hxx"
#include "TIA.hxx"

namespace {

Controller* makeController(const std::string& kind, Controller::Port port, const Event& event)
{
  if(kind == "Booster-Grip")
    return new BoosterGrip(port, event);
  if(kind == "Driving")
    return new Driving(port, event);
  if(kind == "Keyboard" || kind == "Keypad")
    return new Keyboard(port, event);
  if(kind == "Paddles")
    return new Paddles(port, event);
  return new Joystick(port, event);
}

// The Supercharger's write latch is timed by the distinct-access count that
// only the bus-accurate engine keeps, so that scheme gets it whatever the
// property asks for.
M6502* makeCpu(const std::string& choice, uInt32 size, const Cartridge& cartridge)
{
  if(choice == "High" || dynamic_cast<const CartridgeAR*>(&cartridge) != nullptr ||
     (choice == "Auto-detect" && size % CartridgeAR::loadImageSize == 0))
    return new M6502High(1);
  return new M6502Low(1);
}

}  // namespace

Console::Console(const uInt8* image, uInt32 size, const char*, const Event& event,
                 PropertiesSet& propertiesSet, Sound& sound)
  : myEvent(event),
    myMediaSource(nullptr),
    myProperties(nullptr),
    mySwitches(nullptr),
    mySystem(nullptr)
{
  std::string digest = md5Digest(image, size);
  propertiesSet.lookup(digest, myProperties);
  // The snapshot name and the statistics line need the digest even for a
  // cartridge the properties file does not know.
  if(myProperties.get("Cartridge.MD5").empty())
    myProperties.set("Cartridge.MD5", digest);

  // Built before anything the console owns, so that an unknown
  // "Cartridge.Type" leaves nothing to release when create throws.
  Cartridge* cartridge = Cartridge::create(image, size, myProperties);

  std::string left = myProperties.get("Controller.Left");
  std::string right = myProperties.get("Controller.Right");
  myControllers[0] = makeController(left, Controller::Left, myEvent);
  myControllers[1] = makeController(right, Controller::Right, myEvent);

  mySwitches = new Switches(myEvent, myProperties);
  mySystem = new System(13, 6);

  M6502* cpu = makeCpu(myProperties.get("Emulation.CPU"), size, *cartridge);
  M6532* riot = new M6532(*this);
  TIA* tia = new TIA(*this, sound);

  // Where two devices claim a page the later one serves it, so the
  // cartridge goes last.
  mySystem->attach(cpu);
  mySystem->attach(riot);
  mySystem->attach(tia);
  mySystem->attach(cartridge);

  myMediaSource = tia;
  mySystem->reset();
}

Console::~Console()
{
  delete mySystem;
  delete mySwitches;
  delete myControllers[0];
  delete myControllers[1];
}

const Properties& Console::properties() const
{
  return myProperties;
}

Controller& Console::controller(Controller::Port port) const
{
  return port == Controller::Right ? *myControllers[1] : *myControllers[0];
}

MediaSource& Console::mediaSource() const
{
  return *myMediaSource;
}

Switches& Console::switches() const
{
  return *mySwitches;
}

System& Console::system() const
{
  return *mySystem;
}

const Properties& Console::fallbackProperties()
{
  static const char* const defaults[][2] = {
    {"Cartridge.Filename", ""},
    {"Cartridge.MD5", ""},
    {"Cartridge.Manufacturer", ""},
    {"Cartridge.ModelNo", ""},
    {"Cartridge.Name", "Untitled"},
    {"Cartridge.Note", ""},
    {"Cartridge.Rarity", ""},
    {"Cartridge.Type", "Auto-detect"},
    {"Console.LeftDifficulty", "B"},
    {"Console.RightDifficulty", "B"},
    {"Console.TelevisionType", "Color"},
    {"Controller.Left", "Joystick"},
    {"Controller.Right", "Joystick"},
    {"Display.Format", "NTSC"},
    {"Display.XStart", "0"},
    {"Display.Width", "160"},
    {"Display.YStart", "38"},
    {"Display.Height", "210"},
    {"Emulation.CPU", "Auto-detect"},
    {"Emulation.HmoveBlanks", "Yes"},
  };
  // One record for the whole run; every call restores the defaults.
  static Properties fallback(nullptr);
  for(const auto& entry : defaults)
    fallback.set(entry[0], entry[1]);
  return fallback;
}

Console::Console(const Console& other)
  : myEvent(other.myEvent),
    myProperties(nullptr)
{
  plarixAssert(false);
}

Console& Console::operator=(const Console&)
{
  plarixAssert(false);
  return *this;
}

// The user's choices for one run of either program. main creates the one
// object (global settings) with the built-in defaults, has the settings file
// applied (readSettingsFile) and then the command line, so an option beats
// the file and the file beats the default. The front end's display set-up
// fills in the zoom, the frame size and the snapshot defaults, and toggles
// grabMouse and hideCursor at run time; its shut-down deletes the object.
#ifndef SETTINGS_HXX
#define SETTINGS_HXX

#include <istream>
#include <string>

#include "Types.hxx"

class Settings
{
  public:
    // The paddleMode of "-paddle real": real paddles on the joystick
    // devices, none on the mouse.
    static constexpr Int32 realPaddles = 4;

    Settings();

    // False only when no argument follows the program name (main then
    // prints its usage text). The last word is the cartridge file and is
    // never read as an option; unknown words are reported on the standard
    // output stream and skipped.
    bool parseCommandLine(int argc, const char* const argv[]);

    // Applies the "key=value" lines of a settings file; malformed lines and
    // unknown keys are skipped silently.
    void parseSettingsFile(std::istream& in);

    bool fullscreen;
    bool grabMouse;
    bool center;
    bool showInfo;
    bool hideCursor;
    bool ownColormap;
    bool multipleSnapshots;
    Int32 volume;
    Int32 framesPerSecond;
    // 0 to 3: the paddle the mouse drives; or realPaddles.
    Int32 paddleMode;
    std::string propertiesFile;
    std::string snapshotDirectory;
    std::string snapshotNaming;
    Int32 zoom;
    Int32 maxZoom;
    Int32 frameHeight;
    Int32 frameWidth;

  private:
    bool applyFlagOption(const std::string& option);
    bool applyValueOption(const std::string& option, const std::string& value);
    void applySettingsLine(const std::string& key, const std::string& value);
    void setFramesPerSecond(Int32 value);
    void setVolume(Int32 value);
};

#endif

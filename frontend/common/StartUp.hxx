// The start-up files both programs share: the settings file and the
// properties file. The forms taking the system-wide file name let the
// choice be exercised away from /etc; the programs use the short forms.
#ifndef STARTUP_HXX
#define STARTUP_HXX

#include <string>

class PropertiesSet;
class Settings;

// Applies the first readable of $HOME/.plarixrc and /etc/plarixrc to the
// global settings; the two files are never merged, and none is no error.
void readSettingsFile();
void readSettingsFile(Settings& target, const std::string& systemFile);

// Opens the "-pro" file, else the first readable of $HOME/.plarix.pro and
// /etc/plarix.pro, in the set (scan mode, the console's fallback record
// behind every record). False, after a message on the standard error
// stream, only when the "-pro" file cannot be read.
bool loadPropertiesFile(PropertiesSet& set);
bool loadPropertiesFile(PropertiesSet& set, const Settings& choice, const std::string& systemFile);

#endif

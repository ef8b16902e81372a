#include "Settings.hxx"

#include <cstdint>
#include <cstdlib>
#include <iostream>

namespace {

// Decimal in the manner of strtol (leading blanks, a sign, digits up to the
// first other character; no digits give 0). long has 64 bits here, so values
// that do not fit 32 bits saturate instead of wrapping.
Int32 parseNumber(const std::string& text)
{
  long value = std::strtol(text.c_str(), nullptr, 10);
  if(value > INT32_MAX)
    return INT32_MAX;
  if(value < INT32_MIN)
    return INT32_MIN;
  return static_cast<Int32>(value);
}

// The on/off settings: the option sets the field to valueWhenOn; in the
// settings file 1 gives valueWhenOn, 0 its opposite and any other number
// leaves the field.
struct Switch
{
    const char* option;
    const char* key;
    bool Settings::*field;
    bool valueWhenOn;
};

// clang-format off
const Switch switches[] = {
  { "-owncmap",    "owncmap",    &Settings::ownColormap,       true  },
  { "-fullscreen", "fullscreen", &Settings::fullscreen,        true  },
  { "-grabmouse",  "grabmouse",  &Settings::grabMouse,         true  },
  { "-hidecursor", "hidecursor", &Settings::hideCursor,        true  },
  { "-center",     "center",     &Settings::center,            true  },
  { "-showinfo",   "showinfo",   &Settings::showInfo,          true  },
  { "-sssingle",   "sssingle",   &Settings::multipleSnapshots, false }
};
// clang-format on

std::string withoutChar(const std::string& text, char removed)
{
  std::string result;
  for(char c : text)
    if(c != removed)
      result += c;
  return result;
}

}  // namespace

Settings::Settings()
  : fullscreen(false),
    grabMouse(false),
    center(false),
    showInfo(false),
    hideCursor(false),
    ownColormap(false),
    multipleSnapshots(true),
    volume(75),
    framesPerSecond(60),
    paddleMode(0),
    zoom(0),
    maxZoom(0),
    frameHeight(0),
    frameWidth(0)
{
}

bool Settings::parseCommandLine(int argc, const char* const argv[])
{
  if(argc == 1)
    return false;

  // The last word is the cartridge file, even when it looks like an option;
  // a value option just before it still takes it as its value.
  for(int i = 1; i < argc - 1; ++i)
  {
    std::string word = argv[i];
    if(applyFlagOption(word))
      continue;
    if(applyValueOption(word, argv[i + 1]))
      ++i;
    else
      std::cout << "Undefined option " << word << std::endl;
  }
  return true;
}

bool Settings::applyFlagOption(const std::string& option)
{
  for(const Switch& entry : switches)
  {
    if(option == entry.option)
    {
      this->*entry.field = entry.valueWhenOn;
      return true;
    }
  }
  return false;
}

bool Settings::applyValueOption(const std::string& option, const std::string& value)
{
  if(option == "-fps")
    setFramesPerSecond(parseNumber(value));
  else if(option == "-paddle")
  {
    Int32 number = parseNumber(value);
    if(value == "real")
      paddleMode = realPaddles;
    else
      paddleMode = (number >= 0 && number <= 3) ? number : 0;
  }
  else if(option == "-zoom")
    zoom = parseNumber(value);
  else if(option == "-volume")
    setVolume(parseNumber(value));
  else if(option == "-ssdir")
    snapshotDirectory = value;
  else if(option == "-ssname")
    snapshotNaming = value;
  else if(option == "-pro")
    propertiesFile = value;
  else
    return false;
  return true;
}

void Settings::parseSettingsFile(std::istream& in)
{
  std::string line;
  while(std::getline(in, line))
  {
    line = withoutChar(withoutChar(line, ' '), '\t');
    if(line.empty() || line[0] == ';')
      continue;

    std::string::size_type equals = line.find('=');
    if(equals == std::string::npos)
      continue;
    std::string key = line.substr(0, equals);
    std::string value = line.substr(equals + 1);
    if(key.empty() || value.empty())
      continue;

    applySettingsLine(key, value);
  }
}

void Settings::applySettingsLine(const std::string& key, const std::string& value)
{
  Int32 number = parseNumber(value);
  for(const Switch& entry : switches)
  {
    if(key == entry.key)
    {
      if(number == 1)
        this->*entry.field = entry.valueWhenOn;
      else if(number == 0)
        this->*entry.field = !entry.valueWhenOn;
      return;
    }
  }

  if(key == "fps")
    setFramesPerSecond(number);
  else if(key == "paddle")
  {
    // Unlike the option, 0 and other numbers leave the mode as it was.
    if(value == "real")
      paddleMode = realPaddles;
    else if(number >= 1 && number <= 3)
      paddleMode = number;
  }
  else if(key == "zoom")
    zoom = number;
  else if(key == "volume")
    setVolume(number);
  else if(key == "ssdir")
    snapshotDirectory = value;
  else if(key == "ssname")
    snapshotNaming = value;
}

void Settings::setFramesPerSecond(Int32 value)
{
  framesPerSecond = (value >= 1 && value <= 300) ? value : 60;
}

void Settings::setVolume(Int32 value)
{
  volume = value < 0 ? 0 : (value > 100 ? 100 : value);
}

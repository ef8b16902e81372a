#include "StartUp.hxx"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <vector>

#include "Console.hxx"
#include "FrontEndState.hxx"
#include "PropsSet.hxx"
#include "Settings.hxx"

namespace {

// The home-directory file (left out when HOME is not set, or set empty,
// which would name a file in the root directory), then the system-wide one.
std::vector<std::string> candidates(const char* homeFile, const std::string& systemFile)
{
  std::vector<std::string> names;
  const char* home = std::getenv("HOME");
  if(home != nullptr && *home != '\0')
    names.push_back(std::string(home) + homeFile);
  names.push_back(systemFile);
  return names;
}

// The first name the process may read, or the empty string.
std::string firstReadable(const std::vector<std::string>& names)
{
  for(const std::string& name : names)
    if(access(name.c_str(), R_OK) == 0)
      return name;
  return std::string();
}

}  // namespace

void readSettingsFile()
{
  readSettingsFile(*settings, "/etc/plarixrc");
}

void readSettingsFile(Settings& target, const std::string& systemFile)
{
  std::string name = firstReadable(candidates("/.plarixrc", systemFile));
  if(name.empty())
    return;
  std::ifstream in(name);
  target.parseSettingsFile(in);
}

bool loadPropertiesFile(PropertiesSet& set)
{
  return loadPropertiesFile(set, *settings, "/etc/plarix.pro");
}

bool loadPropertiesFile(PropertiesSet& set, const Settings& choice, const std::string& systemFile)
{
  std::string name = choice.propertiesFile;
  if(!name.empty())
  {
    if(access(name.c_str(), R_OK) != 0)
    {
      std::cerr << "ERROR: Couldn't find \"" << name << "\" properties file." << std::endl;
      return false;
    }
  }
  else
    name = firstReadable(candidates("/.plarix.pro", systemFile));

  // No file at all is no error: every lookup then gives the fallback record.
  set.load(name, &Console::fallbackProperties(), false);
  return true;
}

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

// A file the process may read and whose first read does not fail: a
// directory, or /proc/self/mem, passes access and opens like a file, but
// every read of it fails. An empty file reads as empty.
bool readable(const std::string& name)
{
  if(access(name.c_str(), R_OK) != 0)
    return false;
  std::ifstream in(name);
  in.peek();
  return in.is_open() && !in.bad();
}

// The first readable name, or the empty string.
std::string firstReadable(const std::vector<std::string>& names)
{
  for(const std::string& name : names)
    if(readable(name))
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
    if(!readable(name))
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

#include "SDLKeys.hxx"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "ReadmeKeys.hxx"

namespace {

// The README's name of an SDL key symbol with the modifiers it needs; one
// it has no name for is shown by number, so it matches no row.
std::string keyName(SDLKey key, int modifiers)
{
  std::string prefix = modifiers == KMOD_NONE  ? ""
                       : modifiers == KMOD_ALT ? "Alt+"
                                               : "modifiers " + std::to_string(modifiers) + "+";
  // The printable ASCII key symbols are their characters.
  if(key > 0x20 && key < 0x7F)
    return prefix + std::string(1, static_cast<char>(key));
  static const std::map<SDLKey, std::string> names = {
    {SDLK_SPACE, "space"}, {SDLK_RETURN, "Return"}, {SDLK_LCTRL, "left Ctrl"},
    {SDLK_TAB, "Tab"},     {SDLK_UP, "Up"},         {SDLK_DOWN, "Down"},
    {SDLK_LEFT, "Left"},   {SDLK_RIGHT, "Right"},   {SDLK_ESCAPE, "Escape"},
    {SDLK_PAUSE, "Pause"}, {SDLK_F1, "F1"},         {SDLK_F2, "F2"},
    {SDLK_F3, "F3"},       {SDLK_F4, "F4"},         {SDLK_F5, "F5"},
    {SDLK_F6, "F6"},       {SDLK_F7, "F7"},         {SDLK_F8, "F8"},
    {SDLK_F9, "F9"},       {SDLK_F10, "F10"},       {SDLK_F11, "F11"},
    {SDLK_F12, "F12"},
  };
  auto found = names.find(key);
  return prefix + (found != names.end() ? found->second : "key symbol " + std::to_string(key));
}

// Full screen is the SDL program's alone.
PhraseActions sdlPhrases()
{
  PhraseActions phrases = programPhrases<SpecialAction>();
  phrases["full screen or window"] = {specialAction(SpecialAction::toggleFullscreen)};
  return phrases;
}

TEST(SDLKeysTest, TheReadmeTableHoldsEveryKeyOfTheProgramAndNoOther)
{
  std::vector<KeyAction> code;
  for(const KeyBinding& binding : keyBindings)
    code.push_back({keyName(binding.key, KMOD_NONE), eventAction(binding.event)});
  for(const SpecialKey& special : specialKeys)
    code.push_back({keyName(special.key, special.modifiers), specialAction(special.action)});
  expectSameKeys(code, readmeKeys(PLARIX_SOURCE_DIR "/README.md", "plarix.sdl", sdlPhrases()));
}

}  // namespace

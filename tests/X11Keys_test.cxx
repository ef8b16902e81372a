#include "X11Keys.hxx"

#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "ReadmeKeys.hxx"

namespace {

// The README's name of an X key symbol; one it has no name for is shown by
// number, so it matches no row.
std::string keyName(Int32 key)
{
  // The printable Latin-1 key symbols are their characters.
  if(key > 0x20 && key < 0x7F)
    return std::string(1, static_cast<char>(key));
  static const std::map<Int32, std::string> names = {
    {XK_space, "space"}, {XK_Return, "Return"}, {XK_Control_L, "left Ctrl"},
    {XK_Tab, "Tab"},     {XK_Up, "Up"},         {XK_Down, "Down"},
    {XK_Left, "Left"},   {XK_Right, "Right"},   {XK_Escape, "Escape"},
    {XK_Pause, "Pause"}, {XK_F1, "F1"},         {XK_F2, "F2"},
    {XK_F3, "F3"},       {XK_F4, "F4"},         {XK_F5, "F5"},
    {XK_F6, "F6"},       {XK_F7, "F7"},         {XK_F8, "F8"},
    {XK_F9, "F9"},       {XK_F10, "F10"},       {XK_F11, "F11"},
    {XK_F12, "F12"},
  };
  auto found = names.find(key);
  return found != names.end() ? found->second : "key symbol " + std::to_string(key);
}

TEST(X11KeysTest, TheReadmeTableHoldsEveryKeyOfTheProgramAndNoOther)
{
  std::vector<KeyAction> code;
  for(const KeyBinding& binding : keyBindings)
    code.push_back({keyName(binding.key), eventAction(binding.event)});
  for(const SpecialKey& special : specialKeys)
    code.push_back({keyName(special.key), specialAction(special.action)});
  expectSameKeys(code, readmeKeys(PLARIX_SOURCE_DIR "/README.md", "plarix.x11",
                                  programPhrases<SpecialAction>()));
}

}  // namespace

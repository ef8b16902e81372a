// The key table of the README's "Playing" section, read so that the key
// tests of both programs can hold it against the programs' own tables.
// A row names its keys in backquotes; its action cell names the actions
// before any remark in brackets, and the phrase stands for a list of
// actions (phraseActions). The keys go round the actions in order, so a
// row of one action gives it to every key. A row marked "`plarix.x11` only"
// or "`plarix.sdl` only" counts for that program alone; a row without a key
// is a mouse row, which no key table holds.
#ifndef README_KEYS_HXX
#define README_KEYS_HXX

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "Event.hxx"

// A key and what it does, as a word: "event N" for a console input,
// "special N" for one of the program's special actions.
struct KeyAction
{
    std::string key;
    std::string action;

    bool operator<(const KeyAction& other) const
    {
      return std::tie(key, action) < std::tie(other.key, other.action);
    }
};

using PhraseActions = std::map<std::string, std::vector<std::string>>;

inline std::string eventAction(Event::Type event)
{
  return "event " + std::to_string(static_cast<int>(event));
}

template<class Special> std::string specialAction(Special action)
{
  return "special " + std::to_string(static_cast<int>(action));
}

// The phrases of the console's inputs, the same in both programs.
inline PhraseActions consolePhrases()
{
  using E = Event;
  auto events = [](std::initializer_list<Event::Type> list) {
    std::vector<std::string> actions;
    for(Event::Type event : list)
      actions.push_back(eventAction(event));
    return actions;
  };
  return {
    {"left joystick up, down, left, right",
     events({E::LeftJoystickUp, E::LeftJoystickDown, E::LeftJoystickLeft, E::LeftJoystickRight})},
    {"left joystick fire", events({E::LeftJoystickFire})},
    {"right joystick up, down, left, right", events({E::RightJoystickUp, E::RightJoystickDown,
                                                     E::RightJoystickLeft, E::RightJoystickRight})},
    {"right joystick fire", events({E::RightJoystickFire})},
    {"left booster grip buttons on pin 9, pin 5",
     events({E::LeftBoosterGripPin9, E::LeftBoosterGripPin5})},
    {"right booster grip buttons on pin 9, pin 5",
     events({E::RightBoosterGripPin9, E::RightBoosterGripPin5})},
    {"left keypad 1 2 3 4 5 6 7 8 9 * 0 #",
     events({E::LeftKeypad1, E::LeftKeypad2, E::LeftKeypad3, E::LeftKeypad4, E::LeftKeypad5,
             E::LeftKeypad6, E::LeftKeypad7, E::LeftKeypad8, E::LeftKeypad9, E::LeftKeypadStar,
             E::LeftKeypad0, E::LeftKeypadPound})},
    {"right keypad 1 2 3 4 5 6 7 8 9 * 0 #",
     events({E::RightKeypad1, E::RightKeypad2, E::RightKeypad3, E::RightKeypad4, E::RightKeypad5,
             E::RightKeypad6, E::RightKeypad7, E::RightKeypad8, E::RightKeypad9, E::RightKeypadStar,
             E::RightKeypad0, E::RightKeypadPound})},
    {"game select, game reset", events({E::SwitchSelect, E::SwitchReset})},
    {"colour, black and white", events({E::SwitchColor, E::SwitchBlackWhite})},
    {"left difficulty A, B", events({E::SwitchLeftDifficultyA, E::SwitchLeftDifficultyB})},
    {"right difficulty A, B", events({E::SwitchRightDifficultyA, E::SwitchRightDifficultyB})},
  };
}

// The phrases of both programs: the console's inputs and the special
// actions both have.
template<class Special> PhraseActions programPhrases()
{
  PhraseActions phrases = consolePhrases();
  phrases["pause or go on"] = {specialAction(Special::togglePause)};
  phrases["snapshot"] = {specialAction(Special::saveSnapshot)};
  phrases["zoom one step larger, smaller"] = {specialAction(Special::zoomLarger),
                                              specialAction(Special::zoomSmaller)};
  phrases["grab or release the pointer"] = {specialAction(Special::toggleMouseGrab)};
  phrases["hide or show the pointer"] = {specialAction(Special::toggleCursorHiding)};
  phrases["save state, next state slot, load state"] = {specialAction(Special::requestStateSave),
                                                        specialAction(Special::cycleStateSlot),
                                                        specialAction(Special::requestStateLoad)};
  phrases["quit"] = {specialAction(Special::requestQuit)};
  return phrases;
}

// The cells of a table line "| a | b |".
inline std::vector<std::string> tableCells(const std::string& line)
{
  std::vector<std::string> cells;
  std::string::size_type start = 1;
  for(std::string::size_type bar; (bar = line.find('|', start)) != std::string::npos;
      start = bar + 1)
  {
    std::string cell = line.substr(start, bar - start);
    cell.erase(0, cell.find_first_not_of(' '));
    cell.erase(cell.find_last_not_of(' ') + 1);
    cells.push_back(cell);
  }
  return cells;
}

// The texts in backquotes of a cell, in order.
inline std::vector<std::string> quotedWords(const std::string& cell)
{
  std::vector<std::string> words;
  for(std::string::size_type open = cell.find('`'); open != std::string::npos;)
  {
    std::string::size_type close = cell.find('`', open + 1);
    if(close == std::string::npos)
      break;
    words.push_back(cell.substr(open + 1, close - open - 1));
    open = cell.find('`', close + 1);
  }
  return words;
}

// The table lines of the "Playing" section, header and rule left out.
inline std::vector<std::string> playingTableLines(const std::string& readme)
{
  std::ifstream in(readme);
  std::vector<std::string> lines;
  bool inSection = false;
  bool seenRule = false;
  for(std::string line; std::getline(in, line);)
  {
    if(line.rfind("## ", 0) == 0)
      inSection = line == "## Playing";
    else if(inSection && line.rfind("|---", 0) == 0)
      seenRule = true;
    else if(inSection && seenRule && line.rfind("| ", 0) == 0)
      lines.push_back(line);
  }
  return lines;
}

// Every key of the README's table with its action, for one program
// ("plarix.x11" or "plarix.sdl"), sorted.
inline std::vector<KeyAction> readmeKeys(const std::string& readme, const std::string& program,
                                         const PhraseActions& phrases)
{
  std::vector<std::string> lines = playingTableLines(readme);
  EXPECT_FALSE(lines.empty()) << readme << " has no key table in a \"## Playing\" section";
  const std::string otherProgram = program == "plarix.x11" ? "plarix.sdl" : "plarix.x11";
  std::vector<KeyAction> keys;
  for(const std::string& line : lines)
  {
    std::vector<std::string> cells = tableCells(line);
    if(cells.size() != 2)
    {
      ADD_FAILURE() << "README row without two cells: " << line;
      continue;
    }
    if(cells[1].find("`" + otherProgram + "` only") != std::string::npos)
      continue;
    std::vector<std::string> rowKeys = quotedWords(cells[0]);
    if(rowKeys.empty())
    {
      EXPECT_EQ(cells[0].rfind("mouse", 0), 0u) << "README row without a key: " << line;
      continue;
    }
    std::string phrase = cells[1].substr(0, cells[1].find(" ("));
    auto found = phrases.find(phrase);
    if(found == phrases.end())
    {
      ADD_FAILURE() << "README row of an action " << program << " does not have: " << line;
      continue;
    }
    const std::vector<std::string>& actions = found->second;
    if(rowKeys.size() % actions.size() != 0)
    {
      ADD_FAILURE() << "README row whose keys do not go round its " << actions.size()
                    << " actions: " << line;
      continue;
    }
    for(std::size_t i = 0; i < rowKeys.size(); ++i)
      keys.push_back({rowKeys[i], actions[i % actions.size()]});
  }
  std::sort(keys.begin(), keys.end());
  return keys;
}

// The program's keys as its tables hold them against the README's; each
// difference is named.
inline void expectSameKeys(std::vector<KeyAction> code, const std::vector<KeyAction>& readme)
{
  std::sort(code.begin(), code.end());
  std::vector<KeyAction> missing;
  std::vector<KeyAction> extra;
  std::set_difference(code.begin(), code.end(), readme.begin(), readme.end(),
                      std::back_inserter(missing));
  std::set_difference(readme.begin(), readme.end(), code.begin(), code.end(),
                      std::back_inserter(extra));
  for(const KeyAction& key : missing)
    ADD_FAILURE() << "the program's `" << key.key << "` (" << key.action
                  << ") is not in the README's table";
  for(const KeyAction& key : extra)
    ADD_FAILURE() << "the README's `" << key.key << "` (" << key.action
                  << ") is not in the program's tables";
}

#endif

/*
 * Checks Properties, an ordered list of key and value pairs with an optional fallback for missing
 * keys. Most tests compare the text that save writes, which shows an object's own entries and
 * their order but nothing from the fallback. Two readers are covered: load takes one record line
 * by line and leaves escapes alone, while readQuoted takes one string and undoes what writeQuoted
 * escaped. The last test covers copying and assignment.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "Props.hxx"

namespace {

// The record's own entries in the written form, one "key" "value" line
// each, then the end line: shows both the entries and their order.
std::string saved(const Properties& properties)
{
  std::ostringstream out;
  properties.save(out);
  return out.str();
}

TEST(Properties, GetFallsBackThroughTheChain)
{
  Properties bottom;
  bottom.set("Cartridge.Name", "Untitled");
  bottom.set("Display.Height", "210");
  Properties middle(&bottom);
  middle.set("Display.Height", "250");
  Properties top(&middle);
  top.set("Cartridge.Type", "F8");

  // The search goes from top to middle to bottom and stops at the first hit, so the height is 250
  // and not 210. A key found nowhere gives an empty string, and bottom knows nothing of the
  // objects above it.
  EXPECT_EQ(top.get("Cartridge.Type"), "F8");
  EXPECT_EQ(top.get("Display.Height"), "250");
  EXPECT_EQ(top.get("Cartridge.Name"), "Untitled");
  EXPECT_EQ(top.get("Cartridge.Rarity"), "");
  EXPECT_EQ(bottom.get("Cartridge.Type"), "");
  // Keys compare exactly: case and blanks matter.
  EXPECT_EQ(top.get("cartridge.type"), "");
  EXPECT_EQ(top.get("Cartridge.Type "), "");
  // get adds nothing.
  EXPECT_EQ(saved(top), "\"Cartridge.Type\" \"F8\"\n\"\"\n");
}

TEST(Properties, SetAppendsNewKeysAndReplacesOldOnesInPlace)
{
  Properties properties;
  std::string expected;
  for(int i = 0; i < 17; ++i)
  {
    std::string key = "Key." + std::to_string(i);
    properties.set(key, "v" + std::to_string(i));
    expected += "\"" + key + "\" \"v" + std::to_string(i) + "\"\n";
  }
  EXPECT_EQ(saved(properties), expected + "\"\"\n");
  EXPECT_EQ(properties.get("Key.0"), "v0");
  EXPECT_EQ(properties.get("Key.16"), "v16");

  properties.set("Key.3", "new");
  std::string replaced = expected;
  // The quotes are part of the search text, so the four characters replaced are the whole value.
  // The entry must stay in fourth place.
  replaced.replace(replaced.find("\"v3\""), 4, "\"new\"");
  EXPECT_EQ(saved(properties), replaced + "\"\"\n");
}

// A record text loaded twice from one stream. The second load shows where the first one stopped: a
// line with three quotes ends the record and is consumed, so the next load begins at the line
// after it.
struct LoadCase
{
    const char* what;
    std::string text;
    // The entries loaded, in the written form (without the end line).
    std::string entries;
    bool failed;
    // The entries the next load of the same stream gives.
    std::string nextEntries;
};

// clang-format off
const LoadCase loadCases[] = {
  { "one record", "\"a\" \"1\"\n\"b\" \"2\"\n\"\"\n",
    "\"a\" \"1\"\n\"b\" \"2\"\n", false, "" },
  { "same key twice keeps the first place", "\"a\" \"1\"\n\"b\" \"2\"\n\"a\" \"3\"\n\"\"\n",
    "\"a\" \"3\"\n\"b\" \"2\"\n", false, "" },
  { "line of tabs skipped", "\"a\" \"1\"\n\t\t\n\"b\" \"2\"\n\"\"\n",
    "\"a\" \"1\"\n\"b\" \"2\"\n", false, "" },
  { "empty line skipped", "\n\"a\" \"1\"\n\n\"\"\n", "\"a\" \"1\"\n", false, "" },
  { "line of blanks ends the record", "\"a\" \"1\"\n  \n\"b\" \"2\"\n\"\"\n",
    "\"a\" \"1\"\n", false, "\"b\" \"2\"\n" },
  { "comment skipped", "; note \"x\" \"y\"\n\"a\" \"1\"\n\"\"\n", "\"a\" \"1\"\n", false, "" },
  { "blank before ; is no comment", "\"a\" \"1\"\n ; note\n\"b\" \"2\"\n\"\"\n",
    "\"a\" \"1\"\n", false, "\"b\" \"2\"\n" },
  { "blank before ; with four quotes is an entry", " ;\"k\" \"v\"\n\"\"\n",
    "\"k\" \"v\"\n", false, "" },
  { "tab before ; is removed: comment", "\t; \"x\" \"y\"\n\"a\" \"1\"\n\"\"\n",
    "\"a\" \"1\"\n", false, "" },
  { "carriage returns", "\"a\" \"1\"\r\n\"\"\r\n\"b\" \"2\"\r\n\"\"\r\n",
    "\"a\" \"1\"\n", false, "\"b\" \"2\"\n" },
  { "three quotes end the record", "\"a\" \"1\"\n\"b\" \"2\n\"c\" \"3\"\n\"\"\n",
    "\"a\" \"1\"\n", false, "\"c\" \"3\"\n" },
  { "five and six quotes", "\"k\" \"v\" \"x\n\"l\"\"w\"\"\"\n\"\"\n",
    "\"k\" \"v\"\n\"l\" \"w\"\n", false, "" },
  { "four quotes in a row", "\"\"\"\"\n\"\"\n", "\"\" \"\"\n", false, "" },
  { "text around the quotes ignored", "xx\"k\" = \"v\"zz\n\"\"\n", "\"k\" \"v\"\n", false, "" },
  { "tabs dropped from keys and values", "\t\"k\tk\"\t\"v\tv\"\n\"\t\"\n",
    "\"kk\" \"vv\"\n", false, "" },
  { "backslash kept as is", "\"k\" \"a\\b\"\n\"\"\n", "\"k\" \"a\\\\b\"\n", false, "" },
  { "end line without line feed counts", "\"a\" \"1\"\n\"\"", "\"a\" \"1\"\n", false, "" },
  { "record cut by the end of the stream", "\"a\" \"1\"\n\"b\" \"2\"",
    "\"a\" \"1\"\n\"b\" \"2\"\n", true, "" },
  { "empty stream", "", "", true, "" },
  { "only comments", "; one\n;two\n", "", true, "" },
};
// clang-format on

TEST(Properties, LoadReadsOneRecordPerCall)
{
  for(const LoadCase& loadCase : loadCases)
  {
    std::istringstream in(loadCase.text);
    Properties properties;
    properties.load(in);
    EXPECT_EQ(saved(properties), loadCase.entries + "\"\"\n") << loadCase.what;
    // The stream fails only when it runs out before an end line. Entries read up to then are kept,
    // as the cut record shows.
    EXPECT_EQ(in.fail(), loadCase.failed) << loadCase.what;

    // The same object is used again, so this also checks that load drops the old entries, even on
    // a stream that has already failed.
    properties.load(in);
    EXPECT_EQ(saved(properties), loadCase.nextEntries + "\"\"\n") << loadCase.what;
  }
}

TEST(Properties, LoadKeepsAnyBytesAndLongValues)
{
  std::string bytes;
  for(int c = 0; c < 256; ++c)
  {
    // Left out are the three bytes load cannot carry in a value: it drops tabs, a line feed ends
    // the line and a quote ends the string. The other 253 must survive, zero and carriage return
    // among them.
    if(c != '\t' && c != '\n' && c != '"')
      bytes += static_cast<char>(c);
  }
  std::string longValue(100000, 'x');
  // One different character in the middle reveals pieces lost or joined in the wrong order, which
  // a run of equal characters could hide.
  longValue[50000] = 'y';
  std::istringstream in("\"bytes\" \"" + bytes + "\"\n\"long\" \"" + longValue + "\"\n\"\"\n");
  Properties properties;
  properties.load(in);
  EXPECT_FALSE(in.fail());
  EXPECT_EQ(properties.get("bytes"), bytes);
  EXPECT_EQ(properties.get("long"), longValue);
}

TEST(Properties, LoadReplacesTheEntriesAndKeepsTheFallback)
{
  Properties fallback;
  fallback.set("Cartridge.Name", "Untitled");
  Properties properties(&fallback);
  properties.set("Old", "gone");
  std::istringstream in("\"New\" \"here\"\n\"\"\n");
  properties.load(in);
  // The fallback's name is missing here because save writes own entries only, yet get still finds
  // it below.
  EXPECT_EQ(saved(properties), "\"New\" \"here\"\n\"\"\n");
  EXPECT_EQ(properties.get("Old"), "");
  EXPECT_EQ(properties.get("Cartridge.Name"), "Untitled");
}

TEST(Properties, SaveEscapesBackslashesAndQuotes)
{
  Properties properties;
  properties.set("Cartridge.Name", "a\\b");
  properties.set("Say \"hi\"", "");
  // Keys are escaped in the same way as values. An empty value is still written, as a pair of
  // quotes.
  EXPECT_EQ(saved(properties), "\"Cartridge.Name\" \"a\\\\b\"\n\"Say \\\"hi\\\"\" \"\"\n\"\"\n");
}

// Saving and loading is not a lossless round trip for text with backslashes or quotes. The value
// a\b is written with two backslashes and comes back with both; readQuoted is the reader that
// undoes this.
TEST(Properties, WrittenEscapesAreNotUndoneByLoad)
{
  Properties properties;
  properties.set("k", "a\\b");
  properties.set("q", "x\"y");
  std::istringstream in(saved(properties));
  Properties loaded;
  loaded.load(in);
  EXPECT_EQ(loaded.get("k"), "a\\\\b");
  // Cut at the escaped quote; the escaping backslash stays.
  EXPECT_EQ(loaded.get("q"), "x\\");
}

TEST(Properties, SavedPlainRecordLoadsBackEqual)
{
  Properties properties;
  properties.set("Cartridge.MD5", "0123456789abcdef0123456789abcdef");
  // The semicolon inside the value must not start a comment; load looks for one only at the start
  // of a line.
  properties.set("Cartridge.Name", "Some Game (1982) ;-)");
  properties.set("Display.Height", "");
  std::istringstream in(saved(properties));
  Properties loaded;
  loaded.load(in);
  EXPECT_FALSE(in.fail());
  EXPECT_EQ(saved(loaded), saved(properties));
}

// One text read by two calls in a row. An expected second string that is empty stands for an empty
// string or for nothing left to read.
struct QuotedCase
{
    const char* what;
    std::string text;
    std::string first;
    std::string second;
};

// Only a backslash before a backslash or a quote is an escape here. Unlike load, readQuoted keeps
// tabs and line feeds and drops carriage returns.
const QuotedCase quotedCases[] = {
  {"escapes undone", "\"a\\\\b\" \"x\\\"y\"", "a\\b", "x\"y"},
  {"text before the quote skipped", "junk \"one\"junk\"two\"", "one", "two"},
  {"other backslash kept", "\"a\\nb\"", "a\\nb", ""},
  {"backslash before a carriage return", "\"a\\\rb\"", "a\\b", ""},
  {"carriage returns dropped", "\"a\rb\r\"\r\"c\"", "ab", "c"},
  {"no closing quote", "\"abc", "abc", ""},
  {"no quote at all", "abc", "", ""},
  {"empty string", "\"\"\"\"", "", ""},
  {"tabs and line feeds kept", "\"a\tb\nc\"", "a\tb\nc", ""},
};

TEST(Properties, ReadQuotedReadsTheWrittenForm)
{
  for(const QuotedCase& quoted : quotedCases)
  {
    std::istringstream in(quoted.text);
    EXPECT_EQ(Properties::readQuoted(in), quoted.first) << quoted.what;
    // The first call must stop right after its closing quote. In the second row this call then
    // skips "junk" and returns "two".
    EXPECT_EQ(Properties::readQuoted(in), quoted.second) << quoted.what;
  }
}

TEST(Properties, WriteQuotedThenReadQuotedGivesTheText)
{
  // The fifth text ends in a backslash, which would escape the closing quote if it were written
  // singly.
  const std::string texts[] = {"", "plain", "a\\b", "\"", "\\\"\\", "x\ty\nz"};
  for(const std::string& text : texts)
  {
    std::stringstream stream;
    Properties::writeQuoted(stream, text);
    EXPECT_EQ(Properties::readQuoted(stream), text) << text;
  }
}

TEST(Properties, CopiesAreDeepAndShareTheFallback)
{
  Properties fallback;
  fallback.set("Cartridge.Name", "Untitled");
  Properties original(&fallback);
  for(int i = 0; i < 20; ++i)
    original.set("Key." + std::to_string(i), std::to_string(i));

  Properties copy(original);
  // Changing and extending the copy must leave the original alone, so the entries cannot be
  // shared.
  copy.set("Key.0", "changed");
  copy.set("Extra", "1");
  EXPECT_EQ(original.get("Key.0"), "0");
  EXPECT_EQ(original.get("Extra"), "");
  EXPECT_EQ(copy.get("Key.19"), "19");

  // The copy sees the new name, so it refers to the same fallback object and holds no snapshot of
  // it.
  fallback.set("Cartridge.Name", "Renamed");
  EXPECT_EQ(copy.get("Cartridge.Name"), "Renamed");

  Properties assigned;
  assigned.set("Only.Here", "x");
  assigned = original;
  EXPECT_EQ(saved(assigned), saved(original));
  EXPECT_EQ(assigned.get("Only.Here"), "");
  EXPECT_EQ(assigned.get("Cartridge.Name"), "Renamed");

  Properties& self = assigned;
  // Self-assignment must keep the entries; freeing the target's list before copying would lose
  // them.
  assigned = self;
  EXPECT_EQ(saved(assigned), saved(original));
}

}

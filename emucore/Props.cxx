/*
 * Keeps a record as a growable array of key and value pairs searched from the front, so a key
 * occurs once and keeps its first position. Reading runs from load through loadLine into set, line
 * by line. The array belongs to the record and is copied whole, while the fallback is a bare
 * pointer that must outlive the records using it.
 */
#include "Props.hxx"

#include <algorithm>

namespace {

// Must not be 0, because set grows the array by doubling.
const uInt32 initialCapacity = 16;

}

Properties::Properties(const Properties* fallback)
  : myFallback(fallback),
    myEntries(new Entry[initialCapacity]),
    myEntryCapacity(initialCapacity),
    myEntryCount(0)
{
}

Properties::Properties(const Properties& other)
  : myFallback(nullptr),
    myEntries(nullptr),
    myEntryCapacity(0),
    myEntryCount(0)
{
  copyEntries(other);
}

Properties& Properties::operator=(const Properties& other)
{
  // Without this test a self-assignment would delete the array it is about to copy.
  if(this != &other)
  {
    delete[] myEntries;
    copyEntries(other);
  }
  return *this;
}

Properties::~Properties()
{
  delete[] myEntries;
}

// Overwrites myEntries without freeing it, so a caller that already owns an array deletes it
// first.
void Properties::copyEntries(const Properties& other)
{
  myFallback = other.myFallback;
  myEntryCapacity = other.myEntryCapacity;
  myEntryCount = other.myEntryCount;
  myEntries = new Entry[myEntryCapacity];
  std::copy(other.myEntries, other.myEntries + myEntryCount, myEntries);
}

std::string Properties::get(const std::string& key) const
{
  for(uInt32 i = 0; i < myEntryCount; ++i)
  {
    if(myEntries[i].key == key)
      return myEntries[i].value;
  }
  // An own entry with an empty value has already returned above, so it hides the fallback's value.
  if(myFallback != nullptr)
    return myFallback->get(key);
  return std::string();
}

void Properties::set(const std::string& key, const std::string& value)
{
  for(uInt32 i = 0; i < myEntryCount; ++i)
  {
    if(myEntries[i].key == key)
    {
      myEntries[i].value = value;
      return;
    }
  }

  // When 16 entries are held, a 17th key moves them to an array of 32.
  if(myEntryCount == myEntryCapacity)
  {
    Entry* grown = new Entry[2 * myEntryCapacity];
    std::move(myEntries, myEntries + myEntryCount, grown);
    delete[] myEntries;
    myEntries = grown;
    myEntryCapacity *= 2;
  }
  myEntries[myEntryCount].key = key;
  myEntries[myEntryCount].value = value;
  ++myEntryCount;
}

void Properties::load(std::istream& in)
{
  myEntryCount = 0;
  std::string line;
  while(std::getline(in, line))
  {
    line.erase(std::remove(line.begin(), line.end(), '\t'), line.end());
    if(!loadLine(line))
      return;
  }
}

bool Properties::loadLine(const std::string& line)
{
  if(line.empty() || line[0] == ';')
    return true;
  if(line == "\"\"")
    return false;

  // In the line "A" "B" the quotes stand at 0, 2, 4 and 6, so the key is the one character at 1
  // and the value the one at 5.
  std::string::size_type quote[4];
  std::string::size_type from = 0;
  for(int i = 0; i < 4; ++i)
  {
    quote[i] = line.find('"', from);
    if(quote[i] == std::string::npos)
      return false;
    from = quote[i] + 1;
  }
  set(line.substr(quote[0] + 1, quote[1] - quote[0] - 1),
      line.substr(quote[2] + 1, quote[3] - quote[2] - 1));
  return true;
}

void Properties::save(std::ostream& out) const
{
  for(uInt32 i = 0; i < myEntryCount; ++i)
  {
    writeQuoted(out, myEntries[i].key);
    out.put(' ');
    writeQuoted(out, myEntries[i].value);
    out.put('\n');
  }
  // An empty quoted string alone on a line is what loadLine takes as the record's end.
  writeQuoted(out, std::string());
  out.put('\n');
}

void Properties::writeQuoted(std::ostream& out, const std::string& text)
{
  out.put('"');
  for(char c : text)
  {
    if(c == '\\' || c == '"')
      out.put('\\');
    out.put(c);
  }
  out.put('"');
}

std::string Properties::readQuoted(std::istream& in)
{
  char c;
  while(in.get(c) && c != '"')
  {
  }

  std::string text;
  while(in.get(c))
  {
    if(c == '\\')
    {
      // Only \" and \\ are escapes; any other backslash is kept and the
      // character after it is read as usual.
      int next = in.peek();
      if(next == '"' || next == '\\')
        in.get(c);
      text += c;
    }
    else if(c == '"')
      return text;
    else if(c != '\r')
      text += c;
  }
  // Input that ends before the closing quote yields the text collected so far.
  return text;
}

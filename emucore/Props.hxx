// One cartridge record: string keys with string values in the order their
// keys were first set, and an optional fallback record (not owned) that
// answers for keys the record lacks. Records are read from the properties
// file by PropertiesSet and consulted by key by the console, the switches,
// the TIA, the cartridge factory and the front ends.
//
// File form: records of lines; tabs are removed from each line, empty and
// ";" lines are skipped, a line of two double quotes ends a record, a line
// with at least four double quotes is an entry ("key" ... "value"), and any
// other line also ends the record.
#ifndef PROPS_HXX
#define PROPS_HXX

#include <istream>
#include <ostream>
#include <string>

#include "Types.hxx"

class Properties
{
  public:
    struct Entry
    {
        std::string key;
        std::string value;
    };

    explicit Properties(const Properties* fallback = nullptr);
    // Copies are deep; the fallback itself is shared.
    Properties(const Properties& other);
    Properties& operator=(const Properties& other);
    virtual ~Properties();

    // The record's value for the key, else the fallback's, else "".
    std::string get(const std::string& key) const;
    void set(const std::string& key, const std::string& value);

    // Replaces the entries by the next record read from the stream. A
    // record counts only if the stream has not failed afterwards: one
    // ended by the end of the stream leaves it failed.
    void load(std::istream& in);
    // Writes the record's own entries in quoted form and its end line.
    void save(std::ostream& out) const;

    // The quoted form: backslash and double quote escaped by a backslash.
    static void writeQuoted(std::ostream& out, const std::string& text);
    static std::string readQuoted(std::istream& in);

  private:
    void copyEntries(const Properties& other);
    // Handles one line of the file (tabs already removed); false when the
    // line ends the record.
    bool loadLine(const std::string& line);

    const Properties* myFallback;
    Entry* myEntries;
    uInt32 myEntryCapacity;
    uInt32 myEntryCount;
};

#endif

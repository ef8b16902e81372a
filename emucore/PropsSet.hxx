// The records of one properties file, found by their "Cartridge.MD5"
// value. main loads it once with the console's fallback record and hands
// it to the Console constructor, which does the one lookup of the run.
// Memory mode reads every record into a search tree at load; scan mode
// keeps the file open and reads on from where the last lookup stopped
// until a record matches (the file is never rewound).
//
// The tree is not balanced, and a file sorted by digest makes it a list:
// every walk over it is a loop, never a recursion per level.
#ifndef PROPSSET_HXX
#define PROPSSET_HXX

#include <fstream>
#include <ostream>
#include <string>

#include "Props.hxx"

class PropertiesSet
{
  public:
    PropertiesSet();
    virtual ~PropertiesSet();

    // Opens the file; an empty name or an unreadable file leaves every
    // lookup empty, with no message. Every record built gets the fallback.
    void load(const std::string& filename, const Properties* fallback, bool keepInMemory);
    // Assigns the record whose "Cartridge.MD5" equals the digest, or an
    // empty record; either way with the fallback given to load behind it.
    void lookup(const std::string& digest, Properties& out);
    // A copy of the record replaces any record with the same key.
    void insert(const Properties& properties);
    // Writes the tree's records in post-order: left, right, node.
    void save(std::ostream& out);

  private:
    struct Node
    {
        Properties* properties;
        Node* left;
        Node* right;
    };

    static std::string keyOf(const Properties& properties);
    void lookupInTree(const std::string& digest, Properties& out);
    void lookupInFile(const std::string& digest, Properties& out);
    void deleteTree(Node* node);

    Node* myTreeRoot;
    bool myKeepInMemory;
    std::ifstream myStream;
    const Properties* myFallback;
};

#endif

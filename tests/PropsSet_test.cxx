/*
 * Checks how PropertiesSet finds, keeps and saves property records. The fixture writes record text
 * to a temporary file and loads it with a fallback, either scanning the file at each lookup or
 * keeping the records in memory. The two modes differ on repeated digests and on lookups out of
 * file order, so most lookup tests run in both. The remaining tests fill the tree, check its saved
 * order, and run a degenerate tree on a small stack.
 */
#include <gtest/gtest.h>

#include <pthread.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "PropsSet.hxx"

namespace {

const std::string digestA = "0123456789abcdef0123456789abcdef";
const std::string digestB = "1123456789abcdef0123456789abcdef";
const std::string digestC = "2123456789abcdef0123456789abcdef";
const std::string digestZ = "f123456789abcdef0123456789abcdef";

// Has exactly the form that save writes, so joined records can be compared with saved output
// directly.
std::string record(const std::string& digest, const std::string& name)
{
  return "\"Cartridge.MD5\" \"" + digest + "\"\n\"Cartridge.Name\" \"" + name + "\"\n\"\"\n";
}

// A record whose end line is missing: the file ends after its entries.
std::string cutRecord(const std::string& digest, const std::string& name)
{
  return "\"Cartridge.MD5\" \"" + digest + "\"\n\"Cartridge.Name\" \"" + name + "\"\n";
}

// The start value is fixed, so each run gets the same 20000 bytes. The top byte of the state is
// taken because the low bits of such a generator repeat after short periods.
std::string binaryJunk()
{
  std::string junk;
  uInt32 x = 0x2600;
  for(int i = 0; i < 20000; ++i)
  {
    x = x * 1103515245u + 12345u;
    junk += static_cast<char>(x >> 24);
  }
  return junk;
}

class PropertiesSetTest : public ::testing::Test
{
  protected:
    PropertiesSetTest()
      : fallback()
    {
      // A lookup that finds nothing shows up as the name "Untitled", and a height of 210 shows
      // that this fallback was used.
      fallback.set("Cartridge.MD5", "");
      fallback.set("Cartridge.Name", "Untitled");
      fallback.set("Display.Height", "210");
    }

    // The path stays empty in a test that never calls write; the remove then merely fails.
    ~PropertiesSetTest() override { std::remove(path.c_str()); }

    const std::string& write(const std::string& content)
    {
      // The process id and test name keep tests that run in parallel from sharing a file. Repeated
      // calls in one test overwrite the same file, so a set still scanning it must be finished
      // with first.
      path = ::testing::TempDir() + "plarix-props-" + std::to_string(getpid()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".pro";
      // Binary mode keeps the carriage returns and junk bytes as given. The stream is local, so
      // the content is flushed and closed before the caller uses the returned path.
      std::ofstream out(path.c_str(), std::ios::binary);
      out << content;
      return path;
    }

    // The "Cartridge.Name" of what the lookup gives.
    std::string nameFound(PropertiesSet& set, const std::string& digest)
    {
      Properties out;
      set.lookup(digest, out);
      return out.get("Cartridge.Name");
    }

    Properties fallback;
    std::string path;
};

// One file and one digest to look up, with the name expected from each mode. With digestA stored
// as "first" and later as "second", the scan stops at the first while the in-memory tree has
// replaced it with the second.
struct LookupCase
{
    const char* what;
    std::string file;
    std::string digest;
    std::string scanName;
    std::string memoryName;
};

// clang-format off
const LookupCase lookupCases[] = {
  { "present once", record(digestA, "A") + record(digestB, "B") + record(digestC, "C"),
    digestB, "B", "B" },
  { "present twice: scan takes the first, memory the last",
    record(digestA, "first") + record(digestB, "B") + record(digestA, "second"),
    digestA, "first", "second" },
  { "absent", record(digestA, "A") + record(digestB, "B"), digestZ, "Untitled", "Untitled" },
  { "last record without end line", record(digestA, "A") + cutRecord(digestB, "B"),
    digestB, "Untitled", "Untitled" },
  { "record before the cut one", record(digestA, "A") + cutRecord(digestB, "B"),
    digestA, "A", "A" },
  { "end line without line feed", record(digestA, "A") + cutRecord(digestB, "B") + "\"\"",
    digestB, "B", "B" },
  { "record ended by a line that is no entry",
    "\"Cartridge.MD5\" \"" + digestB + "\"\n\"Cartridge.Name\" \"B\"\nend\n" + record(digestC, "C"),
    digestB, "B", "B" },
  { "empty file", "", digestA, "Untitled", "Untitled" },
  { "carriage-return line ends",
    "\"Cartridge.MD5\" \"" + digestA + "\"\r\n\"Cartridge.Name\" \"A\"\r\n\"\"\r\n"
    "\"Cartridge.MD5\" \"" + digestB + "\"\r\n\"Cartridge.Name\" \"B\"\r\n\"\"\r\n",
    digestB, "B", "B" },
  { "tabs and comments",
    "; comment\n\t\"Cartridge.MD5\"\t\"" + digestA + "\"\n;\t\n\t\"Cartridge.Name\"\t\"A\tA\"\n\t\"\"\n",
    digestA, "AA", "AA" },
  { "100,000-character value", record(digestA, std::string(100000, 'n')) + record(digestB, "B"),
    digestB, "B", "B" },
  { "binary junk then a record", binaryJunk() + "\n\"\"\n" + record(digestA, "A"),
    digestA, "A", "A" },
  { "binary junk alone", binaryJunk(), digestA, "Untitled", "Untitled" },
  { "records without digest, scan finds the first, memory keeps the last",
    "\"Cartridge.Name\" \"one\"\n\"\"\n\"Cartridge.Name\" \"two\"\n\"\"\n" + record(digestA, "A"),
    "", "one", "two" },
  { "uppercase digest is another key", record(digestA, "A"),
    "0123456789ABCDEF0123456789ABCDEF", "Untitled", "Untitled" },
};
// clang-format on

TEST_F(PropertiesSetTest, LookupInBothModes)
{
  for(const LookupCase& lookupCase : lookupCases)
  {
    for(bool keepInMemory : {false, true})
    {
      // Each mode needs a new set and a newly written file, as a scan uses up its stream.
      PropertiesSet set;
      set.load(write(lookupCase.file), &fallback, keepInMemory);
      EXPECT_EQ(nameFound(set, lookupCase.digest),
                keepInMemory ? lookupCase.memoryName : lookupCase.scanName)
        << lookupCase.what << (keepInMemory ? " (memory)" : " (scan)");
    }
  }
}

TEST_F(PropertiesSetTest, MissingOrUnnamedFileGivesTheEmptyRecord)
{
  // No name, a file that does not exist, and a directory: none of them yields a record, and load
  // must cope with each.
  const std::string names[] = {"", ::testing::TempDir() + "plarix-no-such-file.pro",
                               ::testing::TempDir()};
  for(const std::string& name : names)
  {
    for(bool keepInMemory : {false, true})
    {
      PropertiesSet set;
      set.load(name, &fallback, keepInMemory);
      Properties out;
      // The lookup has to clear what the caller's object held before, even when there is no file
      // to search.
      out.set("Stale", "x");
      set.lookup(digestA, out);
      EXPECT_EQ(out.get("Cartridge.Name"), "Untitled") << '"' << name << '"';
      EXPECT_EQ(out.get("Stale"), "") << '"' << name << '"';
    }
  }
}

TEST_F(PropertiesSetTest, FoundAndEmptyRecordsHaveTheLoadFallback)
{
  Properties other;
  other.set("Display.Height", "999");
  for(bool keepInMemory : {false, true})
  {
    PropertiesSet set;
    set.load(write(record(digestA, "A") + record(digestB, "B")), &fallback, keepInMemory);
    // The object starts with another fallback, whose height is 999. Reading 210 afterwards proves
    // that lookup replaces the fallback as well as the entries, for a hit and for a miss alike.
    Properties found(&other);
    set.lookup(digestA, found);
    EXPECT_EQ(found.get("Cartridge.Name"), "A");
    EXPECT_EQ(found.get("Display.Height"), "210");

    Properties missing(&other);
    set.lookup(digestZ, missing);
    EXPECT_EQ(missing.get("Cartridge.Name"), "Untitled");
    EXPECT_EQ(missing.get("Display.Height"), "210");
  }
}

TEST_F(PropertiesSetTest, ScanModeNeverRewinds)
{
  PropertiesSet set;
  set.load(write(record(digestA, "A") + record(digestB, "B") + record(digestC, "C")), &fallback,
           false);
  // Finding B leaves the stream after B. The search for A then runs to the end of the file,
  // passing C on its way, so C is no longer found either.
  EXPECT_EQ(nameFound(set, digestB), "B");
  EXPECT_EQ(nameFound(set, digestA), "Untitled");
  EXPECT_EQ(nameFound(set, digestC), "Untitled");
}

TEST_F(PropertiesSetTest, MemoryModeLooksUpAnyNumberOfTimes)
{
  PropertiesSet set;
  set.load(write(record(digestB, "B") + record(digestA, "A") + record(digestC, "C")), &fallback,
           true);
  // With the file removed before the first lookup, no answer can come from opening it again.
  std::remove(path.c_str());
  EXPECT_EQ(nameFound(set, digestC), "C");
  EXPECT_EQ(nameFound(set, digestA), "A");
  EXPECT_EQ(nameFound(set, digestB), "B");
  EXPECT_EQ(nameFound(set, digestA), "A");
}

// The result keeps a pointer to the fallback passed in, so that object must outlive it.
Properties named(const Properties& fallback, const std::string& digest, const std::string& name)
{
  Properties properties(&fallback);
  properties.set("Cartridge.MD5", digest);
  properties.set("Cartridge.Name", name);
  return properties;
}

TEST_F(PropertiesSetTest, SaveWritesTheTreeInPostOrder)
{
  PropertiesSet set;
  // Root B, A on its left, C on its right; the second C replaces the first.
  set.insert(named(fallback, digestB, "B"));
  set.insert(named(fallback, digestA, "A"));
  set.insert(named(fallback, digestC, "old C"));
  set.insert(named(fallback, digestC, "C"));
  // Post-order puts both children before their parent, which gives A, C, B. The name "old C" must
  // not appear, since an equal digest replaces the record instead of adding a node.
  std::ostringstream out;
  set.save(out);
  EXPECT_EQ(out.str(), record(digestA, "A") + record(digestC, "C") + record(digestB, "B"));
}

// A file sorted by digest makes the tree one long chain. Loading, looking
// up, saving and deleting it must not need stack per record: run them on
// a stack far smaller than one frame per record would take.
struct ChainRun
{
    // Input and results of the thread. The creator may read lastName and savedBytes only after
    // joining it.
    std::string path;
    const Properties* fallback;
    std::string lastName;
    size_t savedBytes;
};

// Does all the work on the small stack, including the destruction of the set, which happens on
// return. The digest "d04999" is the last one in the file and so sits at the far end of the chain.
void* runChain(void* argument)
{
  ChainRun& run = *static_cast<ChainRun*>(argument);
  PropertiesSet set;
  set.load(run.path, run.fallback, true);
  Properties out;
  set.lookup("d04999", out);
  run.lastName = out.get("Cartridge.Name");
  std::ostringstream saved;
  set.save(saved);
  run.savedBytes = saved.str().size();
  return nullptr;
}

TEST_F(PropertiesSetTest, SortedFileDoesNotExhaustTheStack)
{
  const int records = 5000;
  std::string file;
  for(int i = 0; i < records; ++i)
  {
    char digest[8];
    // Zero padding makes text order equal number order, so each new record is greater than all
    // before it. The six characters and the terminator fit the array.
    std::snprintf(digest, sizeof(digest), "d%05d", i);
    file += record(digest, "n");
  }
  // Only the last record gets a different name, so finding "last" proves that the lookup reached
  // the end of the chain.
  file.replace(file.rfind("\"n\""), 3, "\"last\"");

  ChainRun run = {write(file), &fallback, "", 0};
  pthread_attr_t attributes;
  pthread_attr_init(&attributes);
  // 64 KiB for 5000 records is about 13 bytes each, too little for a call frame per record.
  pthread_attr_setstacksize(&attributes, 64 * 1024);
  pthread_t thread;
  ASSERT_EQ(pthread_create(&thread, &attributes, runChain, &run), 0);
  pthread_join(thread, nullptr);
  pthread_attr_destroy(&attributes);

  EXPECT_EQ(run.lastName, "last");
  // The chain is saved from its far end, so the order differs from the file. The size still
  // matches if each record is written once.
  EXPECT_EQ(run.savedBytes, file.size());
}

}

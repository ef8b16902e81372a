/*
 * Checks which settings file and which properties file start-up picks when candidates are present,
 * missing or unreadable. The tests lay files in a scratch directory and pass a path in its "etc"
 * part as the system-wide file. They tell which file won by the value it left behind, such as fps
 * 25 against 30, or the cartridge name stored for "d1". HOME is shared by the whole process, so
 * the fixture saves it before a test and restores it afterwards. Cases that change the user or the
 * root directory do so in an EXPECT_EXIT child, which reports back through its exit code.
 */
#include "StartUp.hxx"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "Console.hxx"
#include "FrontEndState.hxx"
#include "Props.hxx"
#include "PropsSet.hxx"
#include "Settings.hxx"

// The test's own settings global, which readSettingsFile() fills, in place
// of the library's (FrontEndState.cxx).
Settings* settings = nullptr;

namespace {

// How a candidate file can stand: only a file that reads counts.
enum class Candidate
{
  missing,
  // On Linux a directory can be opened read-only, and only the read fails, so a successful open is
  // not proof of a usable file.
  directory,
  // The open succeeds but a read at offset 0 fails, for root as well, so this case needs no change
  // of user.
  unreadableDevice,
  readable
};

struct CandidateCase
{
    // Added to the failure messages, so that a failing round of a loop can be told apart.
    const char* name;
    Candidate kind;
};

const CandidateCase candidateCases[] = {
  {"missing", Candidate::missing},
  {"a directory", Candidate::directory},
  {"a link to /proc/self/mem", Candidate::unreadableDevice},
  {"readable", Candidate::readable},
};

// A scratch directory standing in for both the home directory and the
// system-wide one; HOME points at its "home" part while the test runs.
class StartUpFiles : public testing::Test
{
  protected:
    void SetUp() override
    {
      // mkdtemp writes the final name over the X characters, so this has to be a writable array
      // and not a string literal.
      char name[] = "/tmp/plarix-startup-XXXXXX";
      ASSERT_NE(mkdtemp(name), nullptr);
      myRoot = name;
      std::filesystem::create_directory(myRoot + "/home");
      std::filesystem::create_directory(myRoot + "/etc");
      // Readable by the unprivileged user the permission cases switch to.
      for(const std::string& d : {myRoot, myRoot + "/home", myRoot + "/etc"})
        chmod(d.c_str(), 0755);
      const char* home = std::getenv("HOME");
      // Unset and empty are kept apart, because TearDown must remove the variable in the first
      // case and set it to an empty string in the second.
      myHadHome = home != nullptr;
      if(myHadHome)
        myOldHome = home;
      setenv("HOME", homeDir().c_str(), 1);
    }

    void TearDown() override
    {
      if(myHadHome)
        setenv("HOME", myOldHome.c_str(), 1);
      else
        unsetenv("HOME");
      // Symbolic links are removed themselves and not followed, so a link to /proc/self/mem or to
      // nowhere leaves its target alone.
      std::filesystem::remove_all(myRoot);
    }

    // Built from myRoot and not from HOME, so it still names the same directory after a test has
    // unset HOME.
    std::string homeDir() const { return myRoot + "/home"; }
    std::string etc(const std::string& file) const { return myRoot + "/etc/" + file; }

    void write(const std::string& name, const std::string& text)
    {
      // The temporary stream is closed at the end of this statement, so the text is on file before
      // chmod and before any reader opens it. An existing file is replaced.
      std::ofstream(name) << text;
      // Fixes the mode whatever the umask is; tests that need a locked file call chmod again after
      // this.
      chmod(name.c_str(), 0644);
    }

    // A one-record properties file for the digest "d1", named by its origin.
    void writeProperties(const std::string& name, const std::string& cartridgeName)
    {
      write(name, "\"Cartridge.MD5\" \"d1\"\n\"Cartridge.Name\" \"" + cartridgeName + "\"\n\"\"\n");
    }

    // A candidate at name as kind: for a readable one, a properties file
    // of one record named cartridgeName, or with no name a settings file.
    void place(const std::string& name, Candidate kind, const std::string& cartridgeName)
    {
      switch(kind)
      {
        // Creates nothing but also removes nothing, so a caller that reuses a name must clear it
        // first.
        case Candidate::missing: break;
        case Candidate::directory: std::filesystem::create_directory(name); break;
        case Candidate::unreadableDevice: symlink("/proc/self/mem", name.c_str()); break;
        case Candidate::readable:
          // The settings text uses 25 because the system-wide file it competes with says 30.
          if(cartridgeName.empty())
            write(name, "fps=25\n");
          else
            writeProperties(name, cartridgeName);
          break;
      }
    }

    // Uses the digest that writeProperties puts in its record, so the result names the file that
    // was loaded. Without such a record the lookup gives the default name instead.
    std::string lookedUpName(PropertiesSet& set)
    {
      Properties record;
      set.lookup("d1", record);
      return record.get("Cartridge.Name");
    }

    std::string myRoot;
    std::string myOldHome;
    bool myHadHome;
};

// Runs the statement as an unprivileged user when the tests run as root,
// for whom every file is readable.
void dropPrivileges()
{
  // The group goes first, since a process that has given up root may no longer change it. The
  // switch cannot be undone, so call this only in an EXPECT_EXIT child. The code 99 is none that
  // the tests expect, so a failed switch fails the test.
  if(geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
    std::_Exit(99);
}

TEST_F(StartUpFiles, TheHomeFileWinsAndTheFilesAreNeverMerged)
{
  write(homeDir() + "/.plarixrc", "fps=25\n");
  write(etc("plarixrc"), "fps=30\nvolume=10\n");
  Settings s;
  readSettingsFile(s, etc("plarixrc"));
  EXPECT_EQ(s.framesPerSecond, 25);
  // The volume shows that nothing was merged: the home file does not set it, and the 10 in the
  // system file must not replace the default 75.
  EXPECT_EQ(s.volume, 75);
}

TEST_F(StartUpFiles, TheSystemFileIsReadWithoutAHomeFile)
{
  write(etc("plarixrc"), "fps=30\n");
  // The round with HOME set must come first: the second one creates the home file and unsets HOME,
  // and neither is undone inside the loop.
  struct
  {
      bool homeSet;
      bool homeFileExists;
  } cases[] = {{true, false}, {false, true}};
  for(const auto& c : cases)
  {
    if(c.homeFileExists)
      write(homeDir() + "/.plarixrc", "fps=25\n");
    if(!c.homeSet)
      unsetenv("HOME");
    Settings s;
    readSettingsFile(s, etc("plarixrc"));
    EXPECT_EQ(s.framesPerSecond, 30) << "HOME set: " << c.homeSet;
  }
}

TEST_F(StartUpFiles, NoSettingsFileLeavesTheDefaults)
{
  // A link to nowhere counts as missing.
  symlink((myRoot + "/nowhere").c_str(), (homeDir() + "/.plarixrc").c_str());
  Settings s;
  readSettingsFile(s, etc("plarixrc"));
  EXPECT_EQ(s.framesPerSecond, 60);
  EXPECT_EQ(s.volume, 75);
}

TEST_F(StartUpFiles, AnEmptyHomeIsTakenAsUnset)
{
  // An empty HOME would name files in the root directory: the test's root
  // becomes the process's root, with files there and in its "/etc".
  if(geteuid() != 0)
    GTEST_SKIP() << "changing the root directory needs root";
  // With an empty HOME put in front, the name becomes "/.plarixrc", which is this file once the
  // root has changed. Reading it would give 25 and not 30.
  write(myRoot + "/.plarixrc", "fps=25\n");
  write(etc("plarixrc"), "fps=30\n");
  writeProperties(myRoot + "/.plarix.pro", "Root Game");
  writeProperties(etc("plarix.pro"), "System Game");
  setenv("HOME", "", 1);
  // The new root applies to the child alone. It exits with 0 only if both the settings and the
  // properties came from "/etc".
  EXPECT_EXIT(
    {
      if(chroot(myRoot.c_str()) != 0 || chdir("/") != 0)
        std::_Exit(99);
      Settings s;
      readSettingsFile(s, "/etc/plarixrc");
      Settings choice;
      PropertiesSet set;
      loadPropertiesFile(set, choice, "/etc/plarix.pro");
      std::_Exit(s.framesPerSecond == 30 && lookedUpName(set) == "System Game" ? 0 : 1);
    },
    testing::ExitedWithCode(0), "");
}

TEST_F(StartUpFiles, AnUnreadableHomeFileIsPassedOver)
{
  write(homeDir() + "/.plarixrc", "fps=25\n");
  chmod((homeDir() + "/.plarixrc").c_str(), 0);
  write(etc("plarixrc"), "fps=30\n");
  // The exit code carries the frame rate itself: 30 means the system file was read, 25 the locked
  // home file.
  EXPECT_EXIT(
    {
      dropPrivileges();
      Settings s;
      readSettingsFile(s, etc("plarixrc"));
      std::_Exit(s.framesPerSecond);
    },
    testing::ExitedWithCode(30), "");
}

TEST_F(StartUpFiles, TheShortFormFillsTheGlobalSettings)
{
  write(homeDir() + "/.plarixrc", "volume=12\n");
  // The form without arguments fills this global, so it must point to an object before the call.
  settings = new Settings;
  readSettingsFile();
  EXPECT_EQ(settings->volume, 12);
  delete settings;
  settings = nullptr;
}

TEST_F(StartUpFiles, TheHomePropertiesFileComesBeforeTheSystemOneWhileHomeIsSet)
{
  writeProperties(homeDir() + "/.plarix.pro", "Home Game");
  writeProperties(etc("plarix.pro"), "System Game");
  // Both files exist in both rounds and only HOME differs. It stays unset once removed, so that
  // round is last.
  struct
  {
      bool homeSet;
      const char* name;
  } cases[] = {{true, "Home Game"}, {false, "System Game"}};
  for(const auto& c : cases)
  {
    if(!c.homeSet)
      unsetenv("HOME");
    Settings choice;
    PropertiesSet set;
    EXPECT_TRUE(loadPropertiesFile(set, choice, etc("plarix.pro"))) << "HOME set: " << c.homeSet;
    EXPECT_EQ(lookedUpName(set), c.name) << "HOME set: " << c.homeSet;
  }
}

TEST_F(StartUpFiles, TheProFileIsUsedEvenWhenTheHomeFileExists)
{
  writeProperties(homeDir() + "/.plarix.pro", "Home Game");
  writeProperties(myRoot + "/mine.pro", "My Game");
  Settings choice;
  choice.propertiesFile = myRoot + "/mine.pro";
  PropertiesSet set;
  testing::internal::CaptureStderr();
  EXPECT_TRUE(loadPropertiesFile(set, choice, etc("plarix.pro")));
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(lookedUpName(set), "My Game");
}

TEST_F(StartUpFiles, AProFileThatCannotBeReadIsAnErrorWithItsName)
{
  writeProperties(homeDir() + "/.plarix.pro", "Home Game");
  for(const CandidateCase& c : candidateCases)
  {
    // The number of the kind makes each name new, from mine-0.pro to mine-3.pro, so no round finds
    // the file of another.
    std::string name = myRoot + "/mine-" + std::to_string(static_cast<int>(c.kind)) + ".pro";
    place(name, c.kind, "My Game");
    Settings choice;
    choice.propertiesFile = name;
    PropertiesSet set;
    testing::internal::CaptureStderr();
    bool loaded = loadPropertiesFile(set, choice, etc("plarix.pro"));
    std::string messages = testing::internal::GetCapturedStderr();
    if(c.kind == Candidate::readable)
    {
      EXPECT_TRUE(loaded) << c.name;
      EXPECT_EQ(messages, "") << c.name;
      EXPECT_EQ(lookedUpName(set), "My Game") << c.name;
    }
    else
    {
      // The load fails although a readable home file exists: a file named by the user has no
      // fallback.
      EXPECT_FALSE(loaded) << c.name;
      EXPECT_EQ(messages, "ERROR: Couldn't find \"" + name + "\" properties file.\n") << c.name;
    }
  }
}

TEST_F(StartUpFiles, AHomeFileThatCannotBeReadDoesNotHideTheSystemOne)
{
  writeProperties(etc("plarix.pro"), "System Game");
  write(etc("plarixrc"), "fps=30\n");
  for(const CandidateCase& c : candidateCases)
  {
    // remove_all copes with whatever the last round left, be it a file, a directory, a link or
    // nothing.
    std::filesystem::remove_all(homeDir() + "/.plarix.pro");
    std::filesystem::remove_all(homeDir() + "/.plarixrc");
    place(homeDir() + "/.plarix.pro", c.kind, "Home Game");
    place(homeDir() + "/.plarixrc", c.kind, "");
    bool home = c.kind == Candidate::readable;

    Settings choice;
    PropertiesSet set;
    EXPECT_TRUE(loadPropertiesFile(set, choice, etc("plarix.pro"))) << c.name;
    EXPECT_EQ(lookedUpName(set), home ? "Home Game" : "System Game") << c.name;
    Settings s;
    readSettingsFile(s, etc("plarixrc"));
    EXPECT_EQ(s.framesPerSecond, home ? 25 : 30) << c.name;
  }
}

TEST_F(StartUpFiles, AnUnreadableProFileIsAnError)
{
  writeProperties(myRoot + "/locked.pro", "Locked Game");
  chmod((myRoot + "/locked.pro").c_str(), 0);
  // Used as a regular expression that may match anywhere in the child's error output, so the final
  // newline can be left out.
  std::string expected = "ERROR: Couldn't find \"" + myRoot + "/locked.pro\" properties file.";
  // The codes are turned round here: the child exits with 0 when the load fails, as it should.
  EXPECT_EXIT(
    {
      dropPrivileges();
      Settings choice;
      choice.propertiesFile = myRoot + "/locked.pro";
      PropertiesSet set;
      std::_Exit(loadPropertiesFile(set, choice, etc("plarix.pro")) ? 1 : 0);
    },
    testing::ExitedWithCode(0), expected);
}

TEST_F(StartUpFiles, WithNoPropertiesFileEveryCartridgeGetsTheDefaults)
{
  write(homeDir() + "/.plarix.pro", "");
  chmod((homeDir() + "/.plarix.pro").c_str(), 0);
  // The load still counts as successful with no readable file. The pattern "^$" also demands that
  // the child print no error, whereas the empty pattern used in other tests accepts any output.
  EXPECT_EXIT(
    {
      dropPrivileges();
      Settings choice;
      PropertiesSet set;
      bool loaded = loadPropertiesFile(set, choice, etc("plarix.pro"));
      Properties record;
      set.lookup("d1", record);
      std::_Exit(loaded && record.get("Cartridge.Name") == "Untitled" &&
                     record.get("Cartridge.Type") == "Auto-detect"
                   ? 0
                   : 1);
    },
    testing::ExitedWithCode(0), "^$");
}

TEST_F(StartUpFiles, RecordsGetTheConsoleDefaultsBehindThem)
{
  writeProperties(etc("plarix.pro"), "System Game");
  Settings choice;
  PropertiesSet set;
  EXPECT_TRUE(loadPropertiesFile(set, choice, etc("plarix.pro")));
  Properties record;
  set.lookup("d1", record);
  EXPECT_EQ(record.get("Cartridge.Name"), "System Game");
  // The file sets only the digest and the name, so this height can only come from the defaults.
  EXPECT_EQ(record.get("Display.Height"), "210");
}

}  // namespace

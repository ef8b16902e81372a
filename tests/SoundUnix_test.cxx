#include "SoundUnix.hxx"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

namespace {

std::string contents(const std::string& name)
{
  std::ifstream in(name);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Runs each test with its own scratch directory and search path; the
// stand-in server of the build logs what it decodes into "log".
class SoundServer : public testing::Test
{
  protected:
    void SetUp() override
    {
      char name[] = "/tmp/plarix-sound-XXXXXX";
      ASSERT_NE(mkdtemp(name), nullptr);
      myDir = name;
      const char* path = std::getenv("PATH");
      myOldPath = path ? path : "";
      setenv("PLARIX_SOUND_LOG", log().c_str(), 1);
    }

    void TearDown() override
    {
      setenv("PATH", myOldPath.c_str(), 1);
      unsetenv("PLARIX_SOUND_LOG");
      std::filesystem::remove_all(myDir);
    }

    std::string log() const { return myDir + "/log"; }

    void useBuiltServer()
    {
      setenv("PATH", (std::string(PLARIX_BUILD_DIR) + ":" + myOldPath).c_str(), 1);
    }

    // A "plarix-sound" of the test's own, alone on the search path (an
    // empty body: none at all).
    void useScriptServer(const std::string& body)
    {
      std::string bin = myDir + "/bin";
      std::filesystem::create_directory(bin);
      if(!body.empty())
      {
        std::ofstream(bin + "/plarix-sound") << "#!/bin/sh\nPATH=/usr/bin:/bin\n" << body;
        chmod((bin + "/plarix-sound").c_str(), 0755);
      }
      setenv("PATH", bin.c_str(), 1);
    }

    // The process id that a script server wrote into the file, once it is
    // there; 0 if it never comes.
    pid_t waitForPid(const std::string& pidFile)
    {
      pid_t server = 0;
      for(int tries = 0; tries < 1000 && server == 0; ++tries)
      {
        std::ifstream(pidFile) >> server;
        if(server == 0)
          usleep(10000);
      }
      return server;
    }

    // Waits for the server to end and reaps it, unless the client has
    // reaped it already.
    void reapServer()
    {
      int status;
      pid_t reaped = waitpid(-1, &status, 0);
      EXPECT_TRUE(reaped > 0 || errno == ECHILD);
    }

    std::string myDir;
    std::string myOldPath;
};

enum Call
{
  Set,
  Write,
  Mute,
  Unmute
};

struct Step
{
    Call call;
    Int32 reg;
    uInt8 value;
    const char* logged;  // the line the server decodes, or nothing
};

const Step steps[] = {
  // The first write of every register is sent, 0 included.
  {Set, Sound::AUDF1, 0x00, "AUDF1 0"},
  {Set, Sound::AUDV0, 0x1F, "AUDV0 15"},
  {Set, Sound::AUDV0, 0x0F, nullptr},
  {Set, Sound::AUDV0, 0x0E, "AUDV0 14"},
  {Set, Sound::AUDF0, 0xFF, "AUDF0 31"},
  {Set, Sound::AUDF0, 0x1F, nullptr},
  {Set, Sound::AUDC0, 0x00, "AUDC0 0"},
  {Set, Sound::AUDC0, 0x10, nullptr},
  {Set, Sound::AUDC1, 0x3A, "AUDC1 10"},
  {Set, Sound::AUDV1, 0xF7, "AUDV1 7"},
  {Set, Sound::AUDF1, 0x20, nullptr},
  {Set, Sound::AUDF1, 0x35, "AUDF1 21"},
  {Write, Sound::AUDC0, 0x05, "AUDC0 5"},
  {Write, Sound::AUDC0, 0x05, nullptr},
  {Set, 6, 0x01, nullptr},
  {Set, 200, 0x01, nullptr},
  {Mute, 0, 0, "mute"},
  {Mute, 0, 0, "mute"},
  {Unmute, 0, 0, "unmute"},
  {Unmute, 0, 0, "unmute"},
};

TEST_F(SoundServer, TheServerReceivesOneByteForEachChange)
{
  useBuiltServer();
  std::string expected = "volume 75\n";
  {
    SoundUnix sound(75);
    for(const Step& s : steps)
    {
      Sound::Register reg = static_cast<Sound::Register>(s.reg);
      if(s.call == Set)
        sound.setRegister(reg, s.value);
      else if(s.call == Write)
        sound.writeRegister(reg, s.value, 1234);
      else
        sound.mute(s.call == Mute);
      if(s.logged)
        expected += std::string(s.logged) + "\n";
    }
  }
  reapServer();
  EXPECT_EQ(contents(log()), expected + "close\n");
}

TEST_F(SoundServer, TheVolumeIsOnTheServersCommandLine)
{
  for(Int32 volume : {0, 42, 100})
  {
    useBuiltServer();
    {
      SoundUnix sound(volume);
    }
    reapServer();
    EXPECT_EQ(contents(log()), "volume " + std::to_string(volume) + "\nclose\n");

    useScriptServer("printf '%s\\n' \"$@\" > \"$PLARIX_SOUND_LOG\"\nexec cat > /dev/null\n");
    {
      SoundUnix sound(volume);
    }
    reapServer();
    EXPECT_EQ(contents(log()), "-volume\n" + std::to_string(volume) + "\n");
  }
}

TEST_F(SoundServer, AMissingOrEndedServerSilencesTheClient)
{
  struct
  {
      const char* body;
      int status;
  } cases[] = {
    {"", 1},          // not on the search path: the child ends with status 1
    {"exit 0\n", 0},  // ends at once without reading
  };
  // Each call alone makes the exit test, a register number above 5 too.
  enum First
  {
    Register,
    BadRegister,
    MuteCall
  };
  for(const auto& c : cases)
  {
    for(First first : {Register, BadRegister, MuteCall})
    {
      SCOPED_TRACE(std::string(c.body) + ", first call " + std::to_string(first));
      useScriptServer(c.body);
      SoundUnix sound(75);
      // Wait for the end without reaping: the client must notice it itself.
      siginfo_t info = {};
      ASSERT_EQ(waitid(P_ALL, 0, &info, WEXITED | WNOWAIT), 0);
      EXPECT_EQ(info.si_status, c.status);
      if(first == Register)
        sound.setRegister(Sound::AUDV0, 3);
      else if(first == BadRegister)
        sound.setRegister(static_cast<Sound::Register>(6), 3);
      else
        sound.mute(true);
      errno = 0;
      EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1);
      EXPECT_EQ(errno, ECHILD);
      sound.setRegister(Sound::AUDV0, 3);
      sound.mute(true);
    }
  }
}

TEST_F(SoundServer, TheChildDoesNotWriteTheEmulatorsBuffersAgain)
{
  std::string name = myDir + "/out";
  FILE* out = std::fopen(name.c_str(), "w");
  ASSERT_NE(out, nullptr);
  std::fputs("once", out);
  useScriptServer("");
  {
    SoundUnix sound(75);
    reapServer();
  }
  std::fclose(out);
  EXPECT_EQ(contents(name), "once");
}

TEST_F(SoundServer, AServerThatClosedItsInputDoesNotEndTheEmulator)
{
  std::string pidFile = myDir + "/pid";
  useScriptServer("exec 0<&-\necho $$ > " + pidFile + ".new\nmv " + pidFile + ".new " + pidFile +
                  "\nexec sleep 60\n");
  pid_t server = 0;
  {
    SoundUnix sound(75);
    server = waitForPid(pidFile);
    ASSERT_GT(server, 0);
    // The write meets a pipe without reader: it fails, it must not kill.
    sound.setRegister(Sound::AUDV0, 3);
    sound.setRegister(Sound::AUDV1, 4);
    sound.mute(false);
  }
  struct sigaction current;
  sigaction(SIGPIPE, nullptr, &current);
  EXPECT_EQ(current.sa_handler, SIG_DFL);
  kill(server, SIGKILL);
  EXPECT_EQ(waitpid(server, nullptr, 0), server);
}

TEST_F(SoundServer, TheServerStartsWithTheDefaultBrokenPipeSignal)
{
  // The server reports whether SIGPIPE (bit 13, mask 0x1000) is ignored.
  useScriptServer("grep SigIgn /proc/$$/status > \"$PLARIX_SOUND_LOG\"\nexec cat > /dev/null\n");
  signal(SIGPIPE, SIG_IGN);
  {
    SoundUnix sound(75);
  }
  signal(SIGPIPE, SIG_DFL);
  reapServer();
  std::string line = contents(log());
  ASSERT_EQ(line.rfind("SigIgn:", 0), 0u) << line;
  unsigned long long ignored = std::stoull(line.substr(7), nullptr, 16);
  EXPECT_EQ(ignored & 0x1000u, 0u) << line;
}

TEST_F(SoundServer, TheServerGetsOnlyItsPipeAndTheStandardStreams)
{
  // What the emulator may hold open when it starts the server: a file read
  // through a stream, as the properties file is, and a plain descriptor.
  std::string file = myDir + "/file";
  std::ofstream(file) << "x";
  std::ifstream stream(file);
  int fd = open(file.c_str(), O_RDONLY);
  ASSERT_GE(fd, 0);
  std::string pidFile = myDir + "/pid";
  useScriptServer("echo $$ > " + pidFile + ".new\nmv " + pidFile + ".new " + pidFile +
                  "\nexec sleep 60\n");
  std::set<std::string> descriptors;
  char input[64] = "";
  {
    SoundUnix sound(75);
    pid_t server = waitForPid(pidFile);
    ASSERT_GT(server, 0);
    // The shell's own descriptors are gone once it has become sleep.
    std::string proc = "/proc/" + std::to_string(server);
    for(int tries = 0; tries < 1000 && contents(proc + "/comm") != "sleep\n"; ++tries)
      usleep(10000);
    for(const auto& entry : std::filesystem::directory_iterator(proc + "/fd"))
      descriptors.insert(entry.path().filename());
    readlink((proc + "/fd/0").c_str(), input, sizeof(input) - 1);
    kill(server, SIGKILL);
    EXPECT_EQ(waitpid(server, nullptr, 0), server);
  }
  close(fd);
  EXPECT_EQ(descriptors, (std::set<std::string>{"0", "1", "2"}));
  EXPECT_EQ(std::string(input).rfind("pipe:", 0), 0u) << input;
}

TEST_F(SoundServer, AnEndedServerIsReapedByTheClient)
{
  std::string pidFile = myDir + "/pid";
  // At once: the close message of the client's end is the write that fails.
  // Later: a write fails while the server still runs with its input closed,
  // and it ends before the client does.
  struct
  {
      const char* name;
      bool later;
      std::string body;
  } cases[] = {
    {"at once", false, "exit 0\n"},
    {"later", true,
     "exec 0<&-\necho $$ > " + pidFile + ".new\nmv " + pidFile + ".new " + pidFile +
       "\nexec sleep 60\n"},
  };
  for(const auto& c : cases)
  {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(pidFile);
    useScriptServer(c.body);
    {
      SoundUnix sound(75);
      siginfo_t info = {};
      if(c.later)
      {
        pid_t server = waitForPid(pidFile);
        ASSERT_GT(server, 0);
        sound.setRegister(Sound::AUDV0, 3);
        kill(server, SIGKILL);
      }
      // Wait for the end without reaping: the client must reap it itself.
      ASSERT_EQ(waitid(P_ALL, 0, &info, WEXITED | WNOWAIT), 0);
    }
    errno = 0;
    EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1);
    EXPECT_EQ(errno, ECHILD);
  }
}

}  // namespace

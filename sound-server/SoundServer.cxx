// Stand-in for the sound server "plarix-sound" that the emulator starts
// through the executable search path: "plarix-sound -volume <number>", then
// one byte per message on the standard input (the top three bits name the
// message, the low five carry the value). It makes no sound. It reads its
// input as fast as it comes, so the emulator never blocks on a full pipe,
// and ends on the close message or at the end of its input. When the
// environment variable PLARIX_SOUND_LOG names a file, it writes there the
// volume ("volume 75") and then one line per message: "AUDC0 5" (register
// and value, decimal), "mute", "unmute", "close", or "unknown 0xNN".
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

const char* const registerNames[6] = {"AUDC0", "AUDC1", "AUDF0", "AUDF1", "AUDV0", "AUDV1"};

bool parseVolume(const char* text, long& volume)
{
  char* end;
  errno = 0;
  volume = std::strtol(text, &end, 10);
  return *text != '\0' && *end == '\0' && errno == 0;
}

const unsigned char closeMessage = 0xC0;

void logMessage(unsigned char message, FILE* log)
{
  unsigned int kind = message >> 5;
  if(kind < 6)
    std::fprintf(log, "%s %u\n", registerNames[kind], message & 0x1Fu);
  else if(message == closeMessage)
    std::fputs("close\n", log);
  else if(message == 0xE0)
    std::fputs("unmute\n", log);
  else if(message == 0xE1)
    std::fputs("mute\n", log);
  else
    std::fprintf(log, "unknown 0x%02X\n", message);
}

FILE* openLog()
{
  const char* name = std::getenv("PLARIX_SOUND_LOG");
  if(name == nullptr || *name == '\0')
    return nullptr;
  FILE* log = std::fopen(name, "w");
  if(log == nullptr)
    std::fprintf(stderr, "plarix-sound: cannot write the log %s: %s\n", name, std::strerror(errno));
  else
    std::setvbuf(log, nullptr, _IOLBF, 0);
  return log;
}

}  // namespace

int main(int argc, char* argv[])
{
  long volume;
  if(argc != 3 || std::strcmp(argv[1], "-volume") != 0 || !parseVolume(argv[2], volume))
  {
    std::fprintf(stderr, "Usage: plarix-sound -volume <number>\n");
    return 1;
  }

  FILE* log = openLog();
  if(log)
    std::fprintf(log, "volume %ld\n", volume);

  unsigned char buffer[512];
  bool goOn = true;
  while(goOn)
  {
    ssize_t count = read(0, buffer, sizeof(buffer));
    if(count < 0 && errno == EINTR)
      continue;
    if(count <= 0)
      break;
    for(ssize_t i = 0; i < count && goOn; ++i)
    {
      if(log)
        logMessage(buffer[i], log);
      goOn = buffer[i] != closeMessage;
    }
  }

  if(log)
    std::fclose(log);
  return 0;
}

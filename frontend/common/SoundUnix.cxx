#include "SoundUnix.hxx"

#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace {

// Message codes of the server stream: the top three bits name the message,
// the low five carry the value. They follow the chip's register order, not
// the Sound::Register numbers.
const uInt8 messageAUDC0 = 0x00;
const uInt8 messageAUDC1 = 0x20;
const uInt8 messageAUDF0 = 0x40;
const uInt8 messageAUDF1 = 0x60;
const uInt8 messageAUDV0 = 0x80;
const uInt8 messageAUDV1 = 0xA0;
const uInt8 messageClose = 0xC0;
const uInt8 messageUnmute = 0xE0;
const uInt8 messageMute = 0xE1;

}  // namespace

SoundUnix::SoundUnix(Int32 volume)
  : myDisabled(false),
    myServerPid(-1),
    myPipeFd(-1),
    myLastAUDC0(0xFF),
    myLastAUDC1(0xFF),
    myLastAUDF0(0xFF),
    myLastAUDF1(0xFF),
    myLastAUDV0(0xFF),
    myLastAUDV1(0xFF)
{
  startServer(volume);
}

SoundUnix::~SoundUnix()
{
  if(!myDisabled)
    send(messageClose);
  if(myPipeFd >= 0)
    close(myPipeFd);
  // A server that ended after a failed write is reaped here at the latest;
  // one still running is not waited for.
  reapServer();
}

void SoundUnix::startServer(Int32 volume)
{
  int fds[2];
  if(pipe(fds) != 0)
  {
    myDisabled = true;
    return;
  }

  pid_t pid = fork();
  if(pid == 0)
  {
    dup2(fds[0], 0);
    if(fds[0] != 0)
      close(fds[0]);
    close(fds[1]);
    // The server gets its pipe and the standard streams and nothing else of
    // the emulator's: the streams the emulator reads its files through
    // cannot be opened close-on-exec, so every descriptor above 2 goes.
    closefrom(3);
    // The server must die of a broken pipe like any program, whatever the
    // emulator does with the signal.
    signal(SIGPIPE, SIG_DFL);
    char volumeText[16];
    std::snprintf(volumeText, sizeof(volumeText), "%d", static_cast<int>(volume));
    execlp("plarix-sound", "plarix-sound", "-volume", volumeText, static_cast<char*>(nullptr));
    // _exit, not exit: the emulator's unwritten stdio buffers were copied
    // into this child and must not be written a second time.
    _exit(1);
  }

  close(fds[0]);
  if(pid < 0)
  {
    close(fds[1]);
    myDisabled = true;
    return;
  }
  myPipeFd = fds[1];
  myServerPid = pid;
}

void SoundUnix::setRegister(Register reg, uInt8 value)
{
  if(myDisabled || serverGone())
    return;

  uInt8* last;
  uInt8 message;
  // clang-format off
  switch(reg)
  {
    case AUDF0: last = &myLastAUDF0; message = messageAUDF0; value &= 0x1F; break;
    case AUDF1: last = &myLastAUDF1; message = messageAUDF1; value &= 0x1F; break;
    case AUDC0: last = &myLastAUDC0; message = messageAUDC0; value &= 0x0F; break;
    case AUDC1: last = &myLastAUDC1; message = messageAUDC1; value &= 0x0F; break;
    case AUDV0: last = &myLastAUDV0; message = messageAUDV0; value &= 0x0F; break;
    case AUDV1: last = &myLastAUDV1; message = messageAUDV1; value &= 0x0F; break;
    default: return;
  }
  // clang-format on

  if(value == *last)
    return;
  *last = value;
  send(message | value);
}

void SoundUnix::mute(bool state)
{
  if(myDisabled || serverGone())
    return;
  send(state ? messageMute : messageUnmute);
}

bool SoundUnix::serverGone()
{
  if(reapServer())
    myDisabled = true;
  return myDisabled;
}

bool SoundUnix::reapServer()
{
  if(myServerPid <= 0 || waitpid(myServerPid, nullptr, WNOHANG) != myServerPid)
    return false;
  // The id may now be given to another process.
  myServerPid = -1;
  return true;
}

void SoundUnix::send(uInt8 message)
{
  // A server that closed its input must not take the emulator down with a
  // broken-pipe signal: the signal is ignored for this write, which then
  // fails with EPIPE and silences the client.
  struct sigaction ignore = {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  struct sigaction previous;
  sigaction(SIGPIPE, &ignore, &previous);

  ssize_t written;
  do
    written = write(myPipeFd, &message, 1);
  while(written < 0 && errno == EINTR);

  sigaction(SIGPIPE, &previous, nullptr);

  // A server that ended is reaped at once, so it does not stay a zombie
  // while the emulation goes on without sound.
  if(written != 1)
  {
    myDisabled = true;
    reapServer();
  }
}

// Test library, preloaded into plarix.sdl: SDL_SetVideoMode sets the video
// modes that PLARIX_VIDEO_MODES counts (0 when unset) and refuses every
// later one as SDL does a mode it cannot set, so that a failed mode change
// can be provoked on any screen.
#include <SDL.h>
#include <dlfcn.h>

#include <cstdlib>

extern "C" SDL_Surface* SDL_SetVideoMode(int width, int height, int bpp, Uint32 flags)
{
  using SetVideoMode = SDL_Surface* (*)(int, int, int, Uint32);
  static int calls = 0;
  const char* allowed = std::getenv("PLARIX_VIDEO_MODES");
  if(calls++ >= (allowed != nullptr ? std::atoi(allowed) : 0))
  {
    SDL_SetError("mode refused by the test");
    return nullptr;
  }
  auto real = reinterpret_cast<SetVideoMode>(dlsym(RTLD_NEXT, "SDL_SetVideoMode"));
  return real(width, height, bpp, flags);
}

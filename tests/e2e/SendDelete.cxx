// Test client: sends a window the window manager's close request, the
// WM_DELETE_WINDOW client message, as a window manager would.
//   x11_send_delete <window id>
#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char* argv[])
{
  if(argc != 2)
  {
    std::fprintf(stderr, "Usage: x11_send_delete <window id>\n");
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if(display == nullptr)
  {
    std::fprintf(stderr, "x11_send_delete: no X display\n");
    return 1;
  }

  XEvent event = {};
  event.xclient.type = ClientMessage;
  event.xclient.window = static_cast<Window>(std::strtoul(argv[1], nullptr, 0));
  event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  Status sent = XSendEvent(display, event.xclient.window, False, NoEventMask, &event);
  XSync(display, False);
  XCloseDisplay(display);
  return sent ? 0 : 1;
}

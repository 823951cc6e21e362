// xwin: the two things the window tests need from X that xdotool does not do.
//   xwin start NAME TIMEOUT_MS PROGRAM [ARGS...]
//     starts PROGRAM and waits until a top-level window titled NAME is mapped; prints
//     "PID WINDOW MS" (MS: from the start of the program to the mapping), then waits for
//     the program and ends with its exit status (128 + N after signal N). Without a
//     window in time: kills it and exits 125.
//   xwin close WINDOW
//     asks the window to close, as a window manager's close button does
//     (WM_DELETE_WINDOW).

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

long long now_ms() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return ts.tv_sec * 1000LL + ts.tv_nsec / 1000000;
}

bool has_name(Display* d, Window w, const char* name) {
  char* title = nullptr;
  if (XFetchName(d, w, &title) == 0 || title == nullptr) return false;
  const bool same = std::strcmp(title, name) == 0;
  XFree(title);
  return same;
}

// A mapped top-level window with the title, if there is one already.
Window find_mapped(Display* d, const char* name) {
  Window root_back = 0, parent = 0;
  Window* children = nullptr;
  unsigned n = 0;
  Window found = 0;
  if (XQueryTree(d, DefaultRootWindow(d), &root_back, &parent, &children, &n) == 0) return 0;
  for (unsigned i = 0; i < n && found == 0; ++i) {
    XWindowAttributes a;
    if (XGetWindowAttributes(d, children[i], &a) != 0 && a.map_state == IsViewable &&
        has_name(d, children[i], name)) {
      found = children[i];
    }
  }
  if (children != nullptr) XFree(children);
  return found;
}

// A window may go between the tree's listing and a look at it (the game probes for a GPU
// with a hidden window it may drop at once): such a window is no error, only not the one.
int ignore_gone_windows(Display*, XErrorEvent* e) {
  if (e->error_code == BadWindow) return 0;
  std::fprintf(stderr, "xwin: X error %d\n", e->error_code);
  std::exit(2);
}

int start(Display* d, const char* name, long long timeout_ms, char** argv) {
  XSetErrorHandler(ignore_gone_windows);
  // Listening before the program starts, so that no mapping is missed.
  XSelectInput(d, DefaultRootWindow(d), SubstructureNotifyMask);
  XSync(d, False);
  const long long t0 = now_ms();
  const pid_t pid = fork();
  if (pid < 0) return 2;
  if (pid == 0) {
    execvp(argv[0], argv);
    std::perror(argv[0]);
    _exit(127);
  }
  Window w = 0;
  long long mapped_at = 0;
  while (w == 0) {
    const long long left = t0 + timeout_ms - now_ms();
    if (left <= 0 || waitpid(pid, nullptr, WNOHANG) == pid) break;
    while (XPending(d) > 0) {
      XEvent e;
      XNextEvent(d, &e);
      if (e.type == MapNotify && has_name(d, e.xmap.window, name)) {
        w = e.xmap.window;
        mapped_at = now_ms();
      }
    }
    // A window titled only after it was mapped shows up here.
    if (w == 0 && (w = find_mapped(d, name)) != 0) mapped_at = now_ms();
    if (w != 0) break;
    pollfd p{ConnectionNumber(d), POLLIN, 0};
    poll(&p, 1, static_cast<int>(left < 20 ? left : 20));
  }
  if (w == 0) {
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    std::fprintf(stderr, "xwin: no window \"%s\" within %lld ms\n", name, timeout_ms);
    return 125;
  }
  std::printf("%d %lu %lld\n", static_cast<int>(pid), static_cast<unsigned long>(w),
              mapped_at - t0);
  std::fflush(stdout);
  XSelectInput(d, DefaultRootWindow(d), NoEventMask);
  XFlush(d);
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return 125;
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return WEXITSTATUS(status);
}

int close_window(Display* d, Window w) {
  XEvent e{};
  e.xclient.type = ClientMessage;
  e.xclient.window = w;
  e.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
  e.xclient.format = 32;
  e.xclient.data.l[0] = static_cast<long>(XInternAtom(d, "WM_DELETE_WINDOW", False));
  e.xclient.data.l[1] = CurrentTime;
  if (XSendEvent(d, w, False, NoEventMask, &e) == 0) return 1;
  XSync(d, False);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  Display* d = XOpenDisplay(nullptr);
  if (d == nullptr) {
    std::fprintf(stderr, "xwin: cannot open the display\n");
    return 2;
  }
  int status = 2;
  if (argc >= 5 && std::strcmp(argv[1], "start") == 0) {
    status = start(d, argv[2], std::atoll(argv[3]), argv + 4);
  } else if (argc == 3 && std::strcmp(argv[1], "close") == 0) {
    status = close_window(d, static_cast<Window>(std::strtoul(argv[2], nullptr, 0)));
  } else {
    std::fprintf(stderr,
                 "usage: xwin start NAME TIMEOUT_MS PROGRAM [ARGS...] | xwin close WINDOW\n");
  }
  XCloseDisplay(d);
  return status;
}

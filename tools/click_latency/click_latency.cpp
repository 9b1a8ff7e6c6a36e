// bittiler-click-latency: how long a click takes to reach the screen, measured from outside as
// a user would see it. Starts a program on the X display, waits for its first frame, then
// clicks through XTEST (a press, a release and a move sent together, the pointer parked
// beforehand) and polls the window for the pixel the click changes. Also reports the start
// time, the idle CPU and the peak memory of the program.
//
//   bittiler-click-latency [--runs R] [--clicks N] --first X,Y --step DX,DY --columns C
//                          [--probe DX,DY] [--setup X,Y]... [--idle S] -- COMMAND [ARGUMENTS...]
//   bittiler-click-latency --reference
//
// Click k of a run goes to (X + (k % C) * DX, Y + (k / C) * DY) in the window, each run a row of
// its own below the last; the pixel at the click plus the probe offset must change. Each
// --setup is a click before the measured ones (to choose a program's painting tool). With
// --reference it is itself the program measured: a bare xcb window that fills a square at
// each press, the floor of what any program can do.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double MillisSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

struct Options {
  int runs = 3;
  int clicks = 40;
  int first_x = 0;
  int first_y = 0;
  int step_x = 0;
  int step_y = 0;
  int columns = 1;
  int probe_x = 0;
  int probe_y = 0;
  int idle_seconds = 5;
  std::vector<std::pair<int, int>> setup;  // clicks before the measured ones: a tool to choose
  std::vector<char*> command;
};

bool Pair(const char* text, int& a, int& b) {
  return std::sscanf(text, "%d,%d", &a, &b) == 2;
}

std::optional<Options> Parse(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string word = argv[i];
    if (word == "--") {
      options.command.assign(argv + i + 1, argv + argc);
      break;
    }
    if (i + 1 >= argc) return std::nullopt;
    const char* value = argv[++i];
    bool good = true;
    if (word == "--runs") {
      options.runs = std::atoi(value);
    } else if (word == "--clicks") {
      options.clicks = std::atoi(value);
    } else if (word == "--first") {
      good = Pair(value, options.first_x, options.first_y);
    } else if (word == "--step") {
      good = Pair(value, options.step_x, options.step_y);
    } else if (word == "--columns") {
      options.columns = std::atoi(value);
    } else if (word == "--probe") {
      good = Pair(value, options.probe_x, options.probe_y);
    } else if (word == "--setup") {
      int sx = 0;
      int sy = 0;
      good = Pair(value, sx, sy);
      options.setup.emplace_back(sx, sy);
    } else if (word == "--idle") {
      options.idle_seconds = std::atoi(value);
    } else {
      good = false;
    }
    if (!good) return std::nullopt;
  }
  if (options.command.empty() || options.runs < 1 || options.clicks < 1 || options.columns < 1) {
    return std::nullopt;
  }
  options.command.push_back(nullptr);
  return options;
}

xcb_atom_t Atom(xcb_connection_t* x, const char* name) {
  xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
      x, xcb_intern_atom(x, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr);
  const xcb_atom_t atom = reply != nullptr ? reply->atom : XCB_NONE;
  std::free(reply);
  return atom;
}

// The largest viewable top-level window whose _NET_WM_PID is `pid`.
xcb_window_t WindowOf(xcb_connection_t* x, xcb_window_t root, pid_t pid, xcb_atom_t pid_atom) {
  xcb_query_tree_reply_t* tree = xcb_query_tree_reply(x, xcb_query_tree(x, root), nullptr);
  if (tree == nullptr) return XCB_NONE;
  xcb_window_t best = XCB_NONE;
  int best_area = 0;
  const xcb_window_t* children = xcb_query_tree_children(tree);
  for (int i = 0; i < xcb_query_tree_children_length(tree); ++i) {
    xcb_get_property_reply_t* owner = xcb_get_property_reply(
        x, xcb_get_property(x, 0, children[i], pid_atom, XCB_ATOM_CARDINAL, 0, 1), nullptr);
    const bool ours = owner != nullptr && xcb_get_property_value_length(owner) == 4 &&
                      *static_cast<std::uint32_t*>(xcb_get_property_value(owner)) ==
                          static_cast<std::uint32_t>(pid);
    std::free(owner);
    if (!ours) continue;
    xcb_get_window_attributes_reply_t* attributes =
        xcb_get_window_attributes_reply(x, xcb_get_window_attributes(x, children[i]), nullptr);
    const bool viewable = attributes != nullptr && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
    std::free(attributes);
    xcb_get_geometry_reply_t* geometry =
        xcb_get_geometry_reply(x, xcb_get_geometry(x, children[i]), nullptr);
    const int area = geometry != nullptr ? geometry->width * geometry->height : 0;
    std::free(geometry);
    if (viewable && area > best_area) {
      best = children[i];
      best_area = area;
    }
  }
  std::free(tree);
  return best;
}

// The window's pixels in a rectangle; empty when the server cannot read them.
std::vector<std::uint32_t> Pixels(xcb_connection_t* x, xcb_window_t window, int left, int top,
                                  int width, int height) {
  xcb_get_image_reply_t* image = xcb_get_image_reply(
      x,
      xcb_get_image(x, XCB_IMAGE_FORMAT_Z_PIXMAP, window, static_cast<std::int16_t>(left),
                    static_cast<std::int16_t>(top), static_cast<std::uint16_t>(width),
                    static_cast<std::uint16_t>(height), ~0u),
      nullptr);
  std::vector<std::uint32_t> pixels;
  if (image != nullptr && xcb_get_image_data_length(image) >= width * height * 4) {
    const auto* data = reinterpret_cast<const std::uint32_t*>(xcb_get_image_data(image));
    pixels.assign(data, data + static_cast<std::ptrdiff_t>(width) * height);
    for (std::uint32_t& pixel : pixels) pixel &= 0xFFFFFF;
  }
  std::free(image);
  return pixels;
}

std::pair<int, int> WindowSize(xcb_connection_t* x, xcb_window_t window) {
  xcb_get_geometry_reply_t* geometry =
      xcb_get_geometry_reply(x, xcb_get_geometry(x, window), nullptr);
  const std::pair<int, int> size = geometry != nullptr
                                       ? std::pair<int, int>{geometry->width, geometry->height}
                                       : std::pair<int, int>{0, 0};
  std::free(geometry);
  return size;
}

std::pair<int, int> OnRoot(xcb_connection_t* x, xcb_window_t window, xcb_window_t root) {
  xcb_translate_coordinates_reply_t* at =
      xcb_translate_coordinates_reply(x, xcb_translate_coordinates(x, window, root, 0, 0), nullptr);
  const std::pair<int, int> place =
      at != nullptr ? std::pair<int, int>{at->dst_x, at->dst_y} : std::pair<int, int>{0, 0};
  std::free(at);
  return place;
}

void FakeMotion(xcb_connection_t* x, xcb_window_t root, int rx, int ry) {
  xcb_test_fake_input(x, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, root,
                      static_cast<std::int16_t>(rx), static_cast<std::int16_t>(ry), 0);
}

std::uint64_t CpuTicks(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string stat((std::istreambuf_iterator<char>(in)), {});
  const std::size_t end = stat.rfind(')');
  if (end == std::string::npos) return 0;
  std::istringstream fields(stat.substr(end + 2));
  std::string field;
  std::uint64_t ticks = 0;
  // After the name: state is field 3; utime and stime are fields 14 and 15.
  for (int number = 3; number <= 15 && fields >> field; ++number) {
    if (number >= 14) ticks += std::stoull(field);
  }
  return ticks;
}

// VmHWM: the most memory the process ever had resident, in kB.
long PeakResidentKb(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
  }
  return -1;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t middle = values.size() / 2;
  return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

int Measure(const Options& options) {
  xcb_connection_t* x = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(x) != 0) {
    std::fprintf(stderr, "bittiler-click-latency: no X display\n");
    return 1;
  }
  const xcb_query_extension_reply_t* xtest = xcb_get_extension_data(x, &xcb_test_id);
  if (xtest == nullptr || xtest->present == 0) {
    std::fprintf(stderr, "bittiler-click-latency: the X server has no XTEST\n");
    return 1;
  }
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(x)).data->root;
  const xcb_atom_t pid_atom = Atom(x, "_NET_WM_PID");

  const Clock::time_point spawned = Clock::now();
  const pid_t child = fork();
  if (child == 0) {
    execvp(options.command[0], options.command.data());
    _exit(127);
  }
  // The first frame: the program's window is up and shows more than one colour.
  xcb_window_t window = XCB_NONE;
  double start_ms = -1;
  while (MillisSince(spawned) < 10000) {
    if (waitpid(child, nullptr, WNOHANG) == child) {
      std::fprintf(stderr, "bittiler-click-latency: %s ended before its first frame\n",
                   options.command[0]);
      return 1;
    }
    if (window == XCB_NONE) window = WindowOf(x, root, child, pid_atom);
    if (window != XCB_NONE) {
      const auto [width, height] = WindowSize(x, window);
      const std::vector<std::uint32_t> all = Pixels(x, window, 0, 0, width, height);
      if (!all.empty() && std::any_of(all.begin(), all.end(),
                                      [&](std::uint32_t pixel) { return pixel != all[0]; })) {
        start_ms = MillisSince(spawned);
        break;
      }
    }
    std::this_thread::sleep_for(std::chrono::microseconds(500));
  }
  if (start_ms < 0) {
    std::fprintf(stderr, "bittiler-click-latency: no first frame within 10 s\n");
    kill(child, SIGKILL);
    return 1;
  }
  std::printf("start (command to first frame): %.1f ms\n", start_ms);
  std::this_thread::sleep_for(std::chrono::milliseconds(500));  // let it settle

  const auto [left, top] = OnRoot(x, window, root);
  for (const auto& [sx, sy] : options.setup) {
    FakeMotion(x, root, left + sx, top + sy);
    xcb_test_fake_input(x, XCB_BUTTON_PRESS, 1, XCB_CURRENT_TIME, root, 0, 0, 0);
    xcb_test_fake_input(x, XCB_BUTTON_RELEASE, 1, XCB_CURRENT_TIME, root, 0, 0, 0);
    xcb_flush(x);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
  }
  std::vector<double> all_clicks;
  std::vector<double> run_medians;
  int missed = 0;
  for (int run = 0; run < options.runs; ++run) {
    std::vector<double> clicks;
    for (int k = 0; k < options.clicks; ++k) {
      const int index = run * options.clicks + k;
      const int cx = options.first_x + (index % options.columns) * options.step_x;
      const int cy = options.first_y + (index / options.columns) * options.step_y;
      const int px = cx + options.probe_x;
      const int py = cy + options.probe_y;
      // The pointer parked where it will click, and the program done drawing it there.
      FakeMotion(x, root, left + cx, top + cy);
      xcb_flush(x);
      std::this_thread::sleep_for(std::chrono::milliseconds(40));
      const std::vector<std::uint32_t> before = Pixels(x, window, px, py, 1, 1);
      const Clock::time_point clicked = Clock::now();
      xcb_test_fake_input(x, XCB_BUTTON_PRESS, 1, XCB_CURRENT_TIME, root, 0, 0, 0);
      xcb_test_fake_input(x, XCB_BUTTON_RELEASE, 1, XCB_CURRENT_TIME, root, 0, 0, 0);
      FakeMotion(x, root, left + cx + 1, top + cy + 1);
      xcb_flush(x);
      bool changed = false;
      while (MillisSince(clicked) < 1000) {
        if (Pixels(x, window, px, py, 1, 1) != before) {
          changed = true;
          break;
        }
      }
      if (changed) {
        clicks.push_back(MillisSince(clicked));
      } else {
        ++missed;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (!clicks.empty()) {
      run_medians.push_back(Median(clicks));
      all_clicks.insert(all_clicks.end(), clicks.begin(), clicks.end());
      std::printf("run %d: median %.3f ms over %zu clicks\n", run + 1, run_medians.back(),
                  clicks.size());
    }
  }
  if (!all_clicks.empty()) {
    std::printf("click to pixel: median %.3f ms of %zu clicks (run medians from %.3f to %.3f)\n",
                Median(all_clicks), all_clicks.size(),
                *std::min_element(run_medians.begin(), run_medians.end()),
                *std::max_element(run_medians.begin(), run_medians.end()));
  }
  if (missed > 0) std::printf("clicks with no change within 1 s: %d\n", missed);

  FakeMotion(x, root, left + options.first_x, top + options.first_y);
  xcb_flush(x);
  std::this_thread::sleep_for(std::chrono::seconds(1));
  const std::uint64_t ticks_before = CpuTicks(child);
  const Clock::time_point idle_from = Clock::now();
  std::this_thread::sleep_for(std::chrono::seconds(options.idle_seconds));
  const double idle_cpu = 100.0 * static_cast<double>(CpuTicks(child) - ticks_before) /
                          static_cast<double>(sysconf(_SC_CLK_TCK)) /
                          (MillisSince(idle_from) / 1000);
  std::printf("idle CPU over %d s: %.2f %% of one core\n", options.idle_seconds, idle_cpu);
  std::printf("peak memory (VmHWM): %.1f MB\n", static_cast<double>(PeakResidentKb(child)) / 1024);

  kill(child, SIGKILL);
  waitpid(child, nullptr, 0);
  xcb_disconnect(x);
  return missed == 0 ? 0 : 1;
}

// The floor: a bare window that answers a press by filling a square there, one request and a
// flush, with nothing between the event and the pixels.
int Reference() {
  xcb_connection_t* x = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(x) != 0) return 1;
  const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(x)).data;
  const xcb_window_t window = xcb_generate_id(x);
  const std::uint32_t values[] = {screen->black_pixel,
                                  XCB_EVENT_MASK_EXPOSURE | XCB_EVENT_MASK_BUTTON_PRESS};
  xcb_create_window(x, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 1280, 800, 0,
                    XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual,
                    XCB_CW_BACK_PIXEL | XCB_CW_EVENT_MASK, values);
  const std::uint32_t pid = static_cast<std::uint32_t>(getpid());
  xcb_change_property(x, XCB_PROP_MODE_REPLACE, window, Atom(x, "_NET_WM_PID"), XCB_ATOM_CARDINAL,
                      32, 1, &pid);
  const xcb_gcontext_t gc = xcb_generate_id(x);
  std::uint32_t colour = 0x808080;
  xcb_create_gc(x, gc, window, XCB_GC_FOREGROUND, &colour);
  xcb_map_window(x, window);
  xcb_flush(x);
  while (xcb_generic_event_t* event = xcb_wait_for_event(x)) {
    const std::uint8_t type = event->response_type & 0x7F;
    if (type == XCB_EXPOSE) {
      // Two colours, so a watcher sees the first frame.
      const xcb_rectangle_t mark{0, 0, 8, 8};
      xcb_poly_fill_rectangle(x, window, gc, 1, &mark);
    } else if (type == XCB_BUTTON_PRESS) {
      const auto& press = *reinterpret_cast<xcb_button_press_event_t*>(event);
      colour = colour * 2654435761u + 0x123457;
      xcb_change_gc(x, gc, XCB_GC_FOREGROUND, &colour);
      const xcb_rectangle_t square{static_cast<std::int16_t>(press.event_x - 8),
                                   static_cast<std::int16_t>(press.event_y - 8), 16, 16};
      xcb_poly_fill_rectangle(x, window, gc, 1, &square);
    }
    std::free(event);
    xcb_flush(x);
  }
  xcb_disconnect(x);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], "--reference") == 0) return Reference();
  const std::optional<Options> options = Parse(argc, argv);
  if (!options) {
    std::fprintf(
        stderr,
        "usage: bittiler-click-latency [--runs R] [--clicks N] --first X,Y --step DX,DY "
        "--columns C [--probe DX,DY] [--setup X,Y]... [--idle S] -- COMMAND [ARGUMENTS...]\n"
        "       bittiler-click-latency --reference\n");
    return 2;
  }
  return Measure(*options);
}

// Start-up to the first painted frame of vela-panel against a bare Qt window
// of the same size with 40 push buttons, measured in the same run, taking
// turns. Three figures each: wall time from the fork to the "first frame"
// line, which each program prints once its window's first paint is done
// (offscreen platform); the processor time the program used until then (it
// prints that on the same line); and peak memory, the ended process's
// maximum resident size (VmHWM).
#include <sched.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "percentiles.h"
#include "watched_child.h"

namespace {

using vela::bench::WatchedChild;
constexpr int kRuns = 25;

struct Start {
  double wall_ms = 0;
  double cpu_ms = 0;
  double peak_kb = 0;
};

struct Starts {
  std::vector<double> wall_ms, cpu_ms, peak_kb;
  void add(const Start& s) {
    wall_ms.push_back(s.wall_ms);
    cpu_ms.push_back(s.cpu_ms);
    peak_kb.push_back(s.peak_kb);
  }
};

bool start_once(const std::vector<std::string>& argv, Starts& starts) {
  WatchedChild child(argv, WatchedChild::Stream::Out);
  const auto line = child.wait_for_line("first frame: ", std::chrono::seconds(60));
  const rusage usage = child.finish(0);
  Start start;
  if (!line || std::sscanf(line->text.c_str(), "first frame: %*d widgets, %lf ms cpu", &start.cpu_ms) != 1) {
    std::fprintf(stderr, "%s reported no first frame with its processor time\n", argv[0].c_str());
    return false;
  }
  start.wall_ms = std::chrono::duration<double, std::milli>(line->at - child.started()).count();
  start.peak_kb = static_cast<double>(usage.ru_maxrss);
  starts.add(start);
  return true;
}

double median(const std::vector<double>& values) { return vela::bench::Percentiles(values).at(50); }

}  // namespace

int main() {
  ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  // Every start runs on one core, the one this program is on: the cores of a
  // virtual machine can differ in speed by a third, and a ratio of two
  // programs that ran on different cores would measure the cores.
  const int core = ::sched_getcpu();
  cpu_set_t one_core;
  CPU_ZERO(&one_core);
  CPU_SET(core, &one_core);
  if (core < 0 || ::sched_setaffinity(0, sizeof one_core, &one_core) != 0) {
    std::perror("startup_bench: cannot keep to one core");
    return 1;
  }
  Starts panel, bare;
  // One start of each first, not counted: it fills the file caches (and the
  // panel's picture cache) as any start after the first finds them.
  Starts warm_up;
  if (!start_once({VELA_PANEL_PATH, "--first-frame"}, warm_up) || !start_once({VELA_BARE_WINDOW_PATH}, warm_up))
    return 1;
  for (int run = 0; run < kRuns; ++run) {
    if (!start_once({VELA_PANEL_PATH, "--first-frame"}, panel)) return 1;
    if (!start_once({VELA_BARE_WINDOW_PATH}, bare)) return 1;
  }
  const double pw = median(panel.wall_ms), bw = median(bare.wall_ms);
  const double pc = median(panel.cpu_ms), bc = median(bare.cpu_ms);
  const double pk = median(panel.peak_kb), bk = median(bare.peak_kb);
  std::printf("start-up to first frame, medians of %d runs each, taking turns on core %d (offscreen platform):\n",
              kRuns, core);
  std::printf("  vela-panel                    wall %7.1f ms   cpu %7.1f ms   peak memory %7.0f kB\n", pw, pc, pk);
  std::printf("  bare window, 40 push buttons  wall %7.1f ms   cpu %7.1f ms   peak memory %7.0f kB\n", bw, bc, bk);
  std::printf("  ratio: wall %.2f, cpu %.2f, peak memory %.2f\n", pw / bw, pc / bc, pk / bk);
  return 0;
}

// Click to datagram on the wire, for the keys an operator presses most: a
// switcher program bus key, the matrix APPLY key and a multiviewer layout
// button. Each page is opened against vela-devsim (which answers its
// read-back), then pointed at a loopback socket of this program standing in
// for the device. Each round clicks a key (press and release back to back,
// timed from the press); a listening thread notes when its datagram arrives.
// Diagnostic lines are written one system call each, as the panel writes
// them to its standard output. Printed per key: p50, p90 and p99 of press to
// arrival, and the window thread's own time for the whole click.
#include <fcntl.h>
#include <unistd.h>

#include <QApplication>
#include <QTest>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

#include "arrival_listener.h"
#include "device_entries.h"
#include "device_types.h"
#include "diagnostics.h"
#include "loopback.h"
#include "matrix/matrix_page.h"
#include "matrix/matrix_routing_tab.h"
#include "multiviewer/multiviewer_layout_tab.h"
#include "multiviewer/multiviewer_page.h"
#include "multiviewer_protocol.h"
#include "page_context.h"
#include "percentiles.h"
#include "sim_process.h"
#include "skin_button.h"
#include "switcher/switcher_page.h"
#include "switcher_protocol.h"

namespace {

using namespace vela;
// The listener's clock: arrivals are the kernel's receive times.
using Clock = vela::bench::ArrivalListener::Clock;
constexpr int kPresses = 400;
constexpr QSize kPageSize(1240, 580);

double thread_cpu_ms() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// The loopback addresses: each simulated device has one, and each stand-in
// for a device the one after it.
struct Places {
  test::LoopbackRange range = test::LoopbackRange::for_this_process();
  std::uint16_t port = test::free_udp_port(range.addresses(test::LoopbackRange::kSize));
  LinkSettings settings() const {
    LinkSettings s;
    s.device_port = port;
    s.local_port = test::free_udp_port();
    s.broadcast = range.address(0);
    return s;
  }
  // Makes the device of `type` at the range's address `n` the page's device.
  void aim(PageContext& context, std::uint8_t type, int n) const {
    context.m_link.use_single_device(test::device_entry(type, 1, range.address(n)));
  }
};

// Clicks `key_for(n)` kPresses times; press n must put datagram n on the wire.
bool time_clicks(const char* what, bench::ArrivalListener& wire, const std::function<QAbstractButton*(int)>& key_for) {
  std::vector<double> latencies_ms, click_cpu_ms;
  for (int n = 0; n < kPresses; ++n) {
    QAbstractButton* key = key_for(n);
    const double cpu_before = thread_cpu_ms();
    const auto pressed = Clock::now();
    QTest::mouseClick(key, Qt::LeftButton);
    click_cpu_ms.push_back(thread_cpu_ms() - cpu_before);
    const auto arrived = wire.arrival(static_cast<std::size_t>(n), std::chrono::seconds(2));
    if (!arrived) {
      std::fprintf(stderr, "%s, press %d: nothing arrived\n", what, n + 1);
      return false;
    }
    latencies_ms.push_back(std::chrono::duration<double, std::milli>(*arrived - pressed).count());
    // Let the page repaint between presses, as it would between an operator's.
    QApplication::processEvents();
  }
  const bench::Percentiles p(latencies_ms);
  const bench::Percentiles cpu(click_cpu_ms);
  std::printf("%s: p50 %.3f ms   p90 %.3f ms   p99 %.3f ms   max %.3f ms\n", what, p.at(50), p.at(90), p.at(99),
              p.at(100));
  // On a busy machine the wall figures hold the waits for a core; this is
  // the window thread's own work for the whole click, the send included.
  std::printf("  window thread cpu per click (whole handler, repaint after the send and pause included): p50 %.3f ms\n",
              cpu.at(50));
  return true;
}

// Shows a page at the panel's size.
void show_at_panel_size(QWidget& page) {
  page.resize(kPageSize);
  page.show();
  QApplication::processEvents();
}

// Program keys 1 and 2 in turn: each press selects another source.
bool switcher_bus_key(const Places& places) {
  PageContext context(places.settings());
  places.aim(context, device_type::kSwitcher, 5);
  SwitcherPage page(context, nullptr);
  show_at_panel_size(page);
  bench::ArrivalListener wire(places.range.address(6), places.port, switcher::code::kProgramSelect);
  places.aim(context, device_type::kSwitcher, 6);
  // The page keeps one command socket open while it is shown.
  context.m_link.udp_link().prepare_command_socket(context.m_link.current_device());
  constexpr int kProgramOne = 1032, kProgramTwo = 1033;
  return time_clicks("switcher program bus key", wire,
                     [&page](int n) { return page.button(n % 2 == 0 ? kProgramTwo : kProgramOne); });
}

// Input 3 to output 1 chosen once; APPLY then sends its route text each time.
bool matrix_apply(const Places& places) {
  PageContext context(places.settings());
  places.aim(context, device_type::kMatrix, 3);
  MatrixPage page(context, nullptr);
  show_at_panel_size(page);
  QTest::mouseClick(page.input_button(3), Qt::LeftButton);
  QTest::mouseClick(page.output_button(1), Qt::LeftButton);
  auto* control = qobject_cast<MatrixRoutingTab*>(page.sub_page());
  if (control == nullptr) {
    std::fprintf(stderr, "the matrix CONTROL sub-page is not shown\n");
    return false;
  }
  // A route text is a bare datagram of text, not a command frame.
  bench::ArrivalListener wire(places.range.address(4), places.port, [](const Bytes& bytes) {
    return std::string(bytes.begin(), bytes.end()).find('V') != std::string::npos;
  });
  places.aim(context, device_type::kMatrix, 4);
  QAbstractButton* apply = control->action_button(MatrixRoutingTab::kApply);
  return time_clicks("matrix APPLY", wire, [apply](int) { return apply; });
}

// Two layouts in turn: pressing the marked one sends nothing.
bool multiviewer_layout(const Places& places) {
  PageContext context(places.settings());
  places.aim(context, device_type::kMultiviewer16, 1);
  context.m_model_window_count = 16;
  context.multiviewer().reset_labels();
  MultiviewerPage page(context, nullptr);
  show_at_panel_size(page);
  QTest::mouseClick(page.sub_page_button(static_cast<int>(MultiviewerSubPage::Control)), Qt::LeftButton);
  auto* control = qobject_cast<MultiviewerLayoutTab*>(page.sub_page());
  if (control == nullptr) {
    std::fprintf(stderr, "the multiviewer Control sub-page did not open\n");
    return false;
  }
  QApplication::processEvents();
  bench::ArrivalListener wire(places.range.address(2), places.port, multiviewer::code::kLayout);
  // Every send opens its socket for the current entry's address anew.
  places.aim(context, device_type::kMultiviewer16, 2);
  return time_clicks("multiviewer layout button", wire,
                     [control](int n) { return control->layout_button(1 + n % 2); });
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const int nowhere = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
  set_diagnostic_sink([nowhere](const std::string& line) {
    if (::write(nowhere, line.data(), line.size()) < 0) return;
  });

  const Places places;
  const auto device = [&places](const char* type, int address) {
    return std::string("type=") + type + ",id=1,name=Bench,addr=" + places.range.address(address);
  };
  test::SimProcess sim({"--port", std::to_string(places.port), "--device", device("0xA1", 1), "--device",
                        device("0x81", 3), "--device", device("0xA5", 5)});
  std::printf("click to datagram: %d clicks of each key, from the press to the datagram received on loopback\n",
              kPresses);
  const bool all = switcher_bus_key(places) && matrix_apply(places) && multiviewer_layout(places);
  return all ? 0 : 1;
}

// OSC message to datagram on the wire: the panel's main window lists one
// multiviewer, which is this program's loopback socket standing in for the
// device, and its OSC server serves on loopback. Each round sends a layout
// message from a client socket and lets the window thread's event loop
// serve it; a listening thread notes when the layout frame arrives. The
// rounds keep to the sender's rate, so none is dropped. Printed: p50, p90
// and p99 of message sent to frame received.
#include <QApplication>
#include <QComboBox>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

#include "arrival_listener.h"
#include "device_entries.h"
#include "device_types.h"
#include "diagnostics.h"
#include "loopback.h"
#include "main_window.h"
#include "multiviewer_protocol.h"
#include "osc_dispatch.h"
#include "osc_panel_devices.h"
#include "osc_server.h"
#include "osc_wire.h"
#include "percentiles.h"
#include "udp_peer.h"

namespace {

// The listener's clock: arrivals are the kernel's receive times.
using Clock = vela::bench::ArrivalListener::Clock;
constexpr int kMessages = 300;

// The main window listing one multiviewer named "Bench" at the range's
// address 1, port `device_port`, and its OSC server on a loopback port of
// its own.
struct OscBenchPanel {
  OscBenchPanel(const vela::test::LoopbackRange& range, std::uint16_t device_port)
      : window(options_for(range, device_port)), devices(window) {
    using namespace vela;
    window.initialise();
    window.device_list()->addItem(QString::fromStdString("Bench_" + range.address(1)));
    test::list_found_devices(window.m_link, {test::device_entry(device_type::kMultiviewer16, 1, range.address(1))});
    server = std::make_unique<OscServer>(OscServerSettings{osc_port, "127.0.0.1", {}}, devices);
  }
  static vela::PanelOptions options_for(const vela::test::LoopbackRange& range, std::uint16_t device_port) {
    vela::PanelOptions options;
    options.link.device_port = device_port;
    options.link.local_port = vela::test::free_udp_port();
    options.link.broadcast = range.address(0);
    return options;
  }

  MainWindow window;
  vela::PanelRemoteDevices devices;
  std::uint16_t osc_port = vela::test::free_udp_port();
  std::unique_ptr<vela::OscServer> server;
};

}  // namespace

int main(int argc, char** argv) {
  using namespace vela;
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const test::LoopbackRange range = test::LoopbackRange::for_this_process();
  const std::uint16_t device_port = test::free_udp_port(range.addresses(test::LoopbackRange::kSize));
  bench::ArrivalListener wire(range.address(1), device_port, multiviewer::code::kLayout);
  set_diagnostic_sink([](const std::string&) {});
  OscBenchPanel panel(range, device_port);
  std::string error;
  if (!panel.server->start(error)) {
    std::fprintf(stderr, "the OSC server did not start: %s\n", error.c_str());
    return 1;
  }
  const std::uint16_t osc_port = panel.osc_port;
  // Wakes the loop now and then, so a lost answer cannot leave it waiting.
  QTimer wake;
  wake.start(20);

  test::UdpPeer client("127.0.0.1");
  std::vector<double> latencies_ms;
  for (int n = 0; n < kMessages; ++n) {
    // Alternate two layouts, as an operator would.
    const std::vector<std::uint8_t> message = encode_osc({"/vela/multiviewer/Bench/layout", {n % 2 == 0 ? 9 : 4}});
    const auto sent = Clock::now();
    client.send_to("127.0.0.1", osc_port, message);
    // The answer leaves after the command and its pause: then the frame is there.
    std::optional<test::ReceivedDatagram> answer;
    while (!answer && Clock::now() - sent < std::chrono::seconds(2)) {
      QApplication::processEvents(QEventLoop::WaitForMoreEvents);
      answer = client.receive(std::chrono::milliseconds(0));
    }
    const std::optional<OscMessage> answered =
        answer ? decode_osc(answer->bytes.data(), answer->bytes.size()) : std::nullopt;
    if (!answered || answered->address != kOscOkAddress) {
      std::fprintf(stderr, "message %d: %s\n", n + 1, answered ? "not done" : "no answer");
      return 1;
    }
    const auto arrived = wire.arrival(static_cast<std::size_t>(n), std::chrono::seconds(2));
    if (!arrived) {
      std::fprintf(stderr, "message %d: no layout frame arrived\n", n + 1);
      return 1;
    }
    latencies_ms.push_back(std::chrono::duration<double, std::milli>(*arrived - sent).count());
  }
  const bench::Percentiles p(latencies_ms);
  std::printf(
      "osc to datagram: %d multiviewer layout messages to the panel's OSC server, sent to frame received on "
      "loopback\n",
      kMessages);
  std::printf("  p50 %.3f ms   p90 %.3f ms   p99 %.3f ms   max %.3f ms   (served %llu, dropped %llu)\n", p.at(50),
              p.at(90), p.at(99), p.at(100), static_cast<unsigned long long>(panel.server->served()),
              static_cast<unsigned long long>(panel.server->dropped()));
  return 0;
}

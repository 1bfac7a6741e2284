// The status line says once, in its trouble tone, that another program holds
// the panel's local port; the device pages go on working from another port.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QImage>
#include <fstream>
#include <memory>
#include <unistd.h>

#include "device_entries.h"
#include "gui_test_environment.h"
#include "loopback.h"
#include "main_window.h"
#include "multiviewer_exchanges.h"
#include "sim_process.h"
#include "status_line.h"
#include "udp_peer.h"

namespace vela::test {
namespace {

std::string own_program_name() {
  std::ifstream comm("/proc/self/comm");
  std::string name;
  std::getline(comm, name);
  return name;
}

TEST(LocalPortWarning, AHeldLocalPortIsSaidOnceAfterTheReadThatMetIt) {
  take_operator_messages();
  const LoopbackRange range = LoopbackRange::for_this_process();
  const std::uint16_t device_port = free_udp_port(range.addresses(LoopbackRange::kSize));
  SimProcess sim({"--port", std::to_string(device_port), "--device",
                  "type=0xA1,id=1,name=Gallery MV16,addr=" + range.address(1)});
  PanelOptions options;
  options.link.device_port = device_port;
  options.link.local_port = free_udp_port();
  options.link.broadcast = range.address(0);
  MainWindow window(options);
  window.initialise();
  UdpPeer holder("0.0.0.0", options.link.local_port);  // held by this very program

  // Opening the page reads the device's state: the read goes out from
  // another port, and its answer comes back there.
  list_found_devices(window.m_link, {device_entry(device_type::kMultiviewer16, 1, range.address(1))});
  window.device_list()->addItem(QStringLiteral("mv"));
  window.on_device_list_choice(0);
  ASSERT_TRUE(window.multiviewer().settings_origin.known()) << "the state read was answered";

  const std::string warning = "Local port " + std::to_string(options.link.local_port) +
                              " is held by another program (" + own_program_name() + ", pid " +
                              std::to_string(::getpid()) + "); replies may not arrive";
  StatusLine* line = window.status_line();
  EXPECT_EQ(line->shown_text().toStdString(), warning) << "shown once the read's window closed";
  EXPECT_EQ(line->text().tone(), StatusTone::Trouble);

  const QString dir = qEnvironmentVariable("VELA_RENDER_DIR");
  if (!dir.isEmpty()) {
    QDir().mkpath(dir);
    window.grab(line->geometry().adjusted(-240, -10, 0, 10)).save(dir + "/status_line_local_port_held.png");
  }

  multiviewer_exchanges::poll_status(window.m_link, window.multiviewer(), window.record_changes());
  EXPECT_NE(line->shown_text().toStdString(), warning);
  std::size_t said = 0;
  for (const StatusHistoryLine& recent : line->text().recent()) said += recent.text == warning ? 1 : 0;
  EXPECT_EQ(said, 1u) << "said once, not at every command";
}

}  // namespace
}  // namespace vela::test

// The panel's tally against simulated devices: display messages in each
// version and carrier set a multiviewer window's label and label colour
// (the simulator's log the proof), a repeat sends nothing, a burst reaches
// the device as a few commands with the last state winning, and a cut on
// the switcher page colours the windows that show its program and preview.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <map>

#include "device_types.h"
#include "hex_text.h"
#include "listed_devices_window.h"
#include "multiviewer_protocol.h"
#include "multiviewer_tally.h"
#include "osc_panel_devices.h"
#include "panel_tally.h"
#include "scoped_environment.h"
#include "sim_log.h"
#include "skin_button.h"
#include "switcher/switcher_page.h"
#include "tally_output.h"
#include "tsl_umd.h"

namespace vela::test {
namespace {

namespace mv = multiviewer;

constexpr std::uint8_t kRed = 2;    // the colour table's "Red"
constexpr std::uint8_t kGreen = 4;  // "Green"

// A command frame as the simulator logged it: its code and payload (after
// the 16-byte head and code, before the two check bytes and the end byte).
struct Sent {
  int code = -1;
  Bytes payload;
  friend bool operator==(const Sent&, const Sent&) = default;
};

Sent sent_of(const LogRecord& record) {
  const Bytes bytes = record.bytes();
  if (bytes.size() < 20) return {record.code, {}};
  return {record.code, Bytes(bytes.begin() + 17, bytes.end() - 3)};
}

Sent label_sent(std::uint8_t window, const std::u16string& label) {
  return {mv::code::kLabelText, mv::label_text_payload(window, label)};
}
Sent colour_sent(std::uint8_t window, std::uint8_t colour) {
  return {mv::code::kLabelBackColour, mv::colour_payload(window, colour)};
}

// A socket of the test's own on 127.0.0.1 talking to the panel's listener.
class TslSender {
 public:
  TslSender(int type, std::uint16_t port) : m_fd(::socket(AF_INET, type | SOCK_CLOEXEC, 0)) {
    m_to.sin_family = AF_INET;
    m_to.sin_port = htons(port);
    ::inet_pton(AF_INET, "127.0.0.1", &m_to.sin_addr);
    if (type == SOCK_STREAM) m_connected = ::connect(m_fd, reinterpret_cast<const sockaddr*>(&m_to), sizeof m_to) == 0;
  }
  ~TslSender() { ::close(m_fd); }
  TslSender(const TslSender&) = delete;
  TslSender& operator=(const TslSender&) = delete;
  bool connected() const { return m_connected; }
  void send(const Bytes& bytes) const {
    ::sendto(m_fd, bytes.data(), bytes.size(), 0, reinterpret_cast<const sockaddr*>(&m_to), sizeof m_to);
  }

 private:
  int m_fd;
  sockaddr_in m_to{};
  bool m_connected = false;
};

// 3.1: header 0x80 + display, control (bit 0 program, bit 1 preview), 16
// text bytes.
Bytes tsl31(std::uint8_t display, std::uint8_t control, const std::string& text) {
  Bytes packet{static_cast<std::uint8_t>(0x80 + display), control};
  std::string padded = text;
  padded.resize(16, ' ');
  packet.insert(packet.end(), padded.begin(), padded.end());
  return packet;
}

Bytes tsl50(std::uint16_t display, const std::u16string& label, bool program, bool preview) {
  const tsl::DisplayTally tally{display, label, program, preview, 3};
  return tsl::encode_tsl50(0, std::span(&tally, 1)).front();
}

class TallyPanelTest : public ::testing::Test, public ListedDevicesWindow {
 protected:
  void SetUp() override {
    start({{device_type::kSwitcher, "name=Mixer"}, {device_type::kMultiviewer16, "name=Gallery"}});
    const std::vector<std::string> names{"Mixer", "Gallery"};
    for (int i = 0; i < 2; ++i) {
      window->device_list()->setItemText(
          i, QString::fromStdString(names[static_cast<std::size_t>(i)] + "_" + range.address(i + 1)));
    }
    options.tsl_port = free_udp_port();
    devices = std::make_unique<PanelRemoteDevices>(*window);
    start_tally();
  }
  void start_tally() {
    tally.reset();
    tally = std::make_unique<PanelTally>(options, *window, *devices);
    std::string error;
    ASSERT_TRUE(tally->start(error)) << error;
  }
  void TearDown() override {
    tally.reset();
    devices.reset();
    window.reset();
  }

  std::vector<LogRecord> logged(const std::string& name) const {
    std::vector<LogRecord> from;
    for (const LogRecord& r : SimLog(sim->log_path()).records()) {
      if (r.device == name && r.carrier == "udp") from.push_back(r);
    }
    return from;
  }
  // The event loop runs until `name` logged `count` frames (or 15 s pass);
  // what it logged.
  std::vector<LogRecord> run_until_logged(const std::string& name, std::size_t count) const {
    QElapsedTimer timer;
    timer.start();
    std::vector<LogRecord> from = logged(name);
    while (from.size() < count && timer.elapsed() < 15'000) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
      QTest::qWait(5);
      from = logged(name);
    }
    return from;
  }
  // The event loop runs until the tally output has sent all it planned.
  void run_until_sent() const {
    QElapsedTimer timer;
    timer.start();
    do {
      QTest::qWait(TallyOutput::kTickMs * 2);
    } while (tally->output().queued() > 0 && timer.elapsed() < 15'000);
  }
  // The last frames of `name` from `from` on.
  static std::vector<Sent> sent_from(const std::vector<LogRecord>& records, std::size_t from) {
    std::vector<Sent> out;
    for (std::size_t i = from; i < records.size(); ++i) out.push_back(sent_of(records[i]));
    return out;
  }
  const MultiviewerState& gallery_record() const {
    const DeviceEntry& gallery = window->m_link.devices()[1];
    return window->records_of({gallery.type, gallery.id, gallery.address_text()}).multiviewer;
  }
  MultiviewerState& gallery_record() {
    const DeviceEntry& gallery = window->m_link.devices()[1];
    return window->records_of({gallery.type, gallery.id, gallery.address_text()}).multiviewer;
  }

  PanelOptions options;
  std::unique_ptr<PanelRemoteDevices> devices;
  std::unique_ptr<PanelTally> tally;
};

struct CarrierCase {
  const char* name;
  int socket_type;
  Bytes bytes;
  std::uint8_t window;
  std::u16string label;
  std::uint8_t colour;
};

TEST_F(TallyPanelTest, EachVersionAndCarrierSetsTheWindowLabelAndItsColour) {
  const std::vector<CarrierCase> cases{
      // Display 0 on window 1 (the default mapping), tally 1: program.
      {"3.1 over UDP", SOCK_DGRAM, parse_hex("80 01 43 41 4d 20 31 20 20 20 20 20 20 20 20 20 20 20"), 1, u"CAM 1",
       kRed},
      // Display 1, text tally green: preview.
      {"5.0 over UDP", SOCK_DGRAM, parse_hex("0f 00 00 00 00 00 01 00 08 00 05 00 43 41 4d 20 32"), 2, u"CAM 2",
       kGreen},
      // Display 2, text tally red, wrapped for the stream: DLE STX first.
      {"5.0 over TCP", SOCK_STREAM, parse_hex("fe 02 0f 00 00 00 00 00 02 00 04 00 05 00 43 41 4d 20 33"), 3, u"CAM 3",
       kRed},
  };
  for (const CarrierCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::size_t before = logged("Gallery").size();
    TslSender sender(c.socket_type, options.tsl_port);
    sender.send(c.bytes);
    const std::vector<LogRecord> after = run_until_logged("Gallery", before + 2);
    EXPECT_EQ(sent_from(after, before), (std::vector{label_sent(c.window, c.label), colour_sent(c.window, c.colour)}));
    // The record follows, so a multiviewer page on screen shows it.
    EXPECT_EQ(gallery_record().m_window_label[c.window - 1], c.label);
    EXPECT_EQ(gallery_record().m_settings.label_back_colour[c.window - 1], c.colour);
  }
  EXPECT_TRUE(logged("Mixer").empty()) << "only multiviewers show tally";
}

TEST_F(TallyPanelTest, AnUnchangedRepeatSendsNothing) {
  TslSender sender(SOCK_DGRAM, options.tsl_port);
  sender.send(tsl31(0, 0x01, "CAM 1"));
  ASSERT_EQ(run_until_logged("Gallery", 2).size(), 2u);
  sender.send(tsl31(0, 0x01, "CAM 1"));
  sender.send(tsl50(0, u"CAM 1", true, false));
  // A change on another window marks the end: whatever the repeats sent
  // would have gone before it.
  sender.send(tsl31(1, 0x02, "CAM 2"));
  const std::vector<LogRecord> after = run_until_logged("Gallery", 4);
  EXPECT_EQ(sent_from(after, 2), (std::vector{label_sent(2, u"CAM 2"), colour_sent(2, kGreen)}));
}

TEST_F(TallyPanelTest, ABurstReachesTheDeviceAsAFewCommandsWithTheLastStateWinning) {
  constexpr int kMessages = 500;
  Bytes stream;
  for (int i = 0; i < kMessages; ++i) {
    const std::u16string label = u"TAKE " + std::u16string(1, static_cast<char16_t>(u'A' + i % 26));
    const Bytes wrapped = tsl::tsl50_tcp_wrapped(tsl50(0, label, i % 3 == 0, i % 3 == 1));
    stream.insert(stream.end(), wrapped.begin(), wrapped.end());
  }
  TslSender sender(SOCK_STREAM, options.tsl_port);
  ASSERT_TRUE(sender.connected());
  sender.send(stream);
  // The last message: i = 499, "TAKE F", 499 % 3 == 1: preview.
  QElapsedTimer timer;
  timer.start();
  while (gallery_record().m_window_label[0] != u"TAKE F" && timer.elapsed() < 15'000) QTest::qWait(10);
  run_until_sent();
  const std::vector<LogRecord> after = logged("Gallery");
  // Each read of the stream leaves at most one label and one colour
  // waiting: a handful of frames, not a thousand.
  EXPECT_LT(after.size(), 50u);
  ASSERT_GE(after.size(), 2u);
  std::map<int, Sent> last_of_each;
  for (const LogRecord& record : after) last_of_each[record.code] = sent_of(record);
  EXPECT_EQ(last_of_each[mv::code::kLabelText], label_sent(1, u"TAKE F"));
  EXPECT_EQ(last_of_each[mv::code::kLabelBackColour], colour_sent(1, kGreen));
}

struct CutCase {
  const char* name;
  const char* switcher_tally_map;  // the file's text; nullptr: none
  int program_window;              // red after the cut
  int preview_window;              // green after the cut
  std::vector<int> other_windows;
};

TEST_F(TallyPanelTest, ACutOnTheSwitcherPageColoursTheWindowsShowingProgramAndPreview) {
  const std::vector<CutCase> cases{
      {"source n on input n", nullptr, 4, 2, {1, 3, 5, 16}},
      // Window n shows input n: source 4 is on window 9, source 2 on window 1.
      {"a switcher tally map", "4 9\n2 1\n", 9, 1, {2, 3, 4, 16}},
  };
  // The multiviewer shows input n in window n; the panel knows it so.
  for (std::uint8_t w = 0; w < mv::kWindowCount; ++w) gallery_record().m_window_source[w] = w + 1;
  for (const CutCase& c : cases) {
    SCOPED_TRACE(c.name);
    options.switcher_tally_map =
        c.switcher_tally_map ? *read_switcher_tally_map(c.switcher_tally_map).map : SwitcherTallyMap{};
    start_tally();
    window->on_device_list_choice(0);
    auto* switcher = dynamic_cast<SwitcherPage*>(window->m_device_page);
    ASSERT_NE(switcher, nullptr);
    window->switcher().program_source = 1;
    window->switcher().preview_source = 1;
    MultiviewerTally& multiviewer_tally = tally->multiviewer_tally();
    multiviewer_tally.choose("Gallery");
    multiviewer_tally.set_on(true);
    const std::size_t before = logged("Gallery").size();
    constexpr int kProgram2 = 1033, kPreview4 = 1112;
    for (const int id : {kProgram2, kPreview4, SwitcherPage::kCutId}) {
      SkinButton* key = switcher->button(id);
      ASSERT_NE(key, nullptr) << id;
      QTest::mouseClick(key, Qt::LeftButton);
    }
    run_until_sent();
    std::map<int, int> colour_of_window;
    for (const Sent& sent : sent_from(logged("Gallery"), before)) {
      if (sent.code == mv::code::kLabelBackColour && sent.payload.size() == 2) {
        colour_of_window[sent.payload[0]] = sent.payload[1];
      }
    }
    // The cut put 4 on program and 2 on preview.
    EXPECT_EQ(colour_of_window[c.program_window], kRed);
    EXPECT_EQ(colour_of_window[c.preview_window], kGreen);
    for (const int w : c.other_windows) {
      EXPECT_EQ(gallery_record().m_settings.label_back_colour[w - 1], 0) << "window " << w << " has its own colour";
    }
    // Off: every window back to its own colour.
    multiviewer_tally.set_on(false);
    run_until_sent();
    EXPECT_EQ(gallery_record().m_settings.label_back_colour[c.program_window - 1], 0);
    EXPECT_EQ(gallery_record().m_settings.label_back_colour[c.preview_window - 1], 0);
  }
}

// What the lever link does to the record as a transition runs and ends.
TEST_F(TallyPanelTest, ATransitionColoursTheWindowsOnceItCompleted) {
  for (std::uint8_t w = 0; w < mv::kWindowCount; ++w) gallery_record().m_window_source[w] = w + 1;
  window->on_device_list_choice(0);
  ASSERT_NE(dynamic_cast<SwitcherPage*>(window->m_device_page), nullptr);
  tally->multiviewer_tally().choose("Gallery");
  tally->multiviewer_tally().set_on(true);
  run_until_sent();
  SwitcherState& buses = window->switcher();
  buses.transition_running = 1;
  buses.program_source = 5;
  window->record_changes().changed(RecordPart::Switcher);
  run_until_sent();
  EXPECT_EQ(gallery_record().m_settings.label_back_colour[4], 0) << "not while it runs";
  buses.transition_running = 0;
  window->record_changes().changed(RecordPart::Switcher);
  run_until_sent();
  EXPECT_EQ(gallery_record().m_settings.label_back_colour[4], kRed);
  ASSERT_FALSE(logged("Gallery").empty());
  EXPECT_EQ(sent_of(logged("Gallery").back()), colour_sent(5, kRed));
}

TEST_F(TallyPanelTest, RememberedDevicesKeepTheTallyChoiceForTheNextRun) {
  QTemporaryDir config_home;
  ScopedEnvironment config_home_variable{"XDG_CONFIG_HOME", QFile::encodeName(config_home.path()).toStdString()};
  options.remember_devices = true;
  start_tally();
  EXPECT_FALSE(tally->multiviewer_tally().is_on()) << "nothing kept yet";
  tally->multiviewer_tally().choose("Gallery");
  tally->multiviewer_tally().set_on(true);
  start_tally();
  EXPECT_EQ(tally->multiviewer_tally().chosen(), "Gallery");
  EXPECT_TRUE(tally->multiviewer_tally().is_on());
  tally->multiviewer_tally().set_on(false);
  start_tally();
  EXPECT_FALSE(tally->multiviewer_tally().is_on());
  // Without the option the file is not read.
  tally->multiviewer_tally().set_on(true);
  options.remember_devices = false;
  start_tally();
  EXPECT_FALSE(tally->multiviewer_tally().is_on());
  EXPECT_EQ(tally->multiviewer_tally().chosen(), "");
}

TEST_F(TallyPanelTest, TheMenuOffersTheTallyAndTheListsMultiviewers) {
  QMenu menu;
  window->fill_menu(menu);
  QAction* on = menu.findChild<QAction*>(QStringLiteral("multiviewer_tally"));
  ASSERT_NE(on, nullptr);
  EXPECT_TRUE(on->isCheckable());
  EXPECT_FALSE(on->isChecked());
  auto* choice = menu.findChild<QMenu*>(QStringLiteral("multiviewer_tally_choice"));
  ASSERT_NE(choice, nullptr);
  ASSERT_EQ(choice->actions().size(), 1) << "the switcher is no multiviewer";
  EXPECT_EQ(choice->actions()[0]->text(), QStringLiteral("Gallery"));
  choice->actions()[0]->trigger();
  on->trigger();
  EXPECT_EQ(tally->multiviewer_tally().chosen(), "Gallery");
  EXPECT_TRUE(tally->multiviewer_tally().is_on());

  const QString dir = qEnvironmentVariable("VELA_RENDER_DIR");
  if (dir.isEmpty()) return;
  QMenu shown;
  window->fill_menu(shown);
  shown.popup(QPoint(0, 0));
  shown.grab().save(dir + QStringLiteral("/multiviewer_tally_menu.png"));
  auto* shown_choice = shown.findChild<QMenu*>(QStringLiteral("multiviewer_tally_choice"));
  shown_choice->popup(QPoint(0, 0));
  shown_choice->grab().save(dir + QStringLiteral("/multiviewer_tally_menu_choice.png"));
}

}  // namespace
}  // namespace vela::test

// The connection dialog, driven with keys and clicks: how it starts, its
// lists, hiding and showing again, and Change IP against vela-devsim as the
// device on the network.
#include <QMessageBox>
#include <QPainter>

#include "connection_dialog_fixture.h"
#include "message_box.h"

namespace vela::test::connection_dialog {
namespace {

// --- creation -------------------------------------------------------------

struct CreationCase {
  const char* name;
  std::int32_t mode;
  std::optional<std::string> device_address;  // none: no current device
  std::array<std::uint8_t, 4> expected_address;
  bool expect_blank;
};

class ConfigureCreationTest : public ConfigureDialogTest, public ::testing::WithParamInterface<CreationCase> {};

// The mode is set on the link before show_dialog, so the dialog is made while that mode is
// current; the last check confirms that making the dialog leaves the mode as it was.
TEST_P(ConfigureCreationTest, StartsFromTheMainWindowsStateWithTheSerialControlsDisabled) {
  const CreationCase& c = GetParam();
  open_panel();
  link().set_connection_mode(c.mode);
  // Only the cases with an address get a current device; without one, the address field is
  // expected to be blank and all zero.
  if (c.device_address) set_current_device(*c.device_address, 0xA1, 3, true);
  show_dialog();

  EXPECT_EQ(dialog_->windowTitle(), "Configure");
  EXPECT_TRUE(dialog_->isVisible());
  EXPECT_EQ(dialog_->size(), QSize(480, 400));
  // The dialog opens at a fixed offset from the main window: a window at (10, 20) puts the dialog
  // at (350, 120).
  EXPECT_EQ(dialog_->pos(), window_->pos() + QPoint(340, 100));
  // The creation line is printed exactly once, on this first showing; showing the same dialog
  // again prints none, as the hide test checks.
  EXPECT_EQ(diagnostics_.count("m_pSetConfigure = null \n"), 1U);

  // The mode list's index follows the link's mode: 0 selects "LAN Port" and 1 selects "Serial
  // Port".
  EXPECT_EQ(list(kModeList)->currentIndex(), c.mode);
  EXPECT_EQ(list(kModeList)->itemText(0), "LAN Port");
  EXPECT_EQ(list(kModeList)->itemText(1), "Serial Port");
  QStringList bauds;
  for (int i = 0; i < list(kBaudList)->count(); ++i) bauds << list(kBaudList)->itemText(i);
  EXPECT_EQ(bauds, QStringList({"9600", "19200", "38400", "57600", "115200"}));
  EXPECT_EQ(list(kBaudList)->currentText(), "9600");
  // The first port is selected when the list has any; an empty list reports -1.
  EXPECT_EQ(list(kPortList)->currentIndex(), list(kPortList)->count() > 0 ? 0 : -1);

  // Whatever the mode: no Connect before the operator picks "Serial Port",
  // and Change IP stays usable.
  EXPECT_FALSE(button(kConnect)->isEnabled());
  EXPECT_FALSE(list(kPortList)->isEnabled());
  EXPECT_FALSE(list(kBaudList)->isEnabled());
  EXPECT_TRUE(address_field()->isEnabled());
  EXPECT_TRUE(button(kChangeIp)->isEnabled());
  EXPECT_EQ(button(kConnect)->text(), "Connect");
  EXPECT_EQ(button(kChangeIp)->text(), "Change  IP");
  EXPECT_FALSE(dialog_->connected());
  EXPECT_EQ(shown_icon(), kDisconnectedIcon);

  EXPECT_EQ(address_field()->address(), c.expected_address);
  EXPECT_EQ(address_field()->is_blank(), c.expect_blank);
  EXPECT_EQ(link().connection_mode(), c.mode) << "creating the dialog changes no mode";
}

// Three cases; the lambda names each instance after its case, for example
// Modes/ConfigureCreationTest.StartsFrom…/SerialWithDevice.
INSTANTIATE_TEST_SUITE_P(
    Modes, ConfigureCreationTest,
    ::testing::Values(CreationCase{"NetworkWithDevice", 0, "127.0.1.20", {127, 0, 1, 20}, false},
                      CreationCase{"SerialWithDevice", 1, "127.0.0.7", {127, 0, 0, 7}, false},
                      CreationCase{"NetworkWithoutDevice", 0, std::nullopt, {0, 0, 0, 0}, true}),
    [](const ::testing::TestParamInfo<CreationCase>& info) { return std::string(info.param.name); });

// --- mode list --------------------------------------------------------------

TEST_F(ConfigureDialogTest, ModeListSwitchesControlsAndConnectionMode) {
  open_panel();
  show_dialog();

  // Choosing a mode changes two things: the link's connection mode and whether the serial controls
  // are enabled. Choosing LAN afterwards undoes both.
  choose_mode(ConnectionDialog::kSerialPortIndex);
  EXPECT_EQ(link().connection_mode(), vela::connection_mode::kSerial);
  expect_serial_controls_enabled(true);

  choose_mode(ConnectionDialog::kLanPortIndex);
  EXPECT_EQ(link().connection_mode(), vela::connection_mode::kNetwork);
  expect_serial_controls_enabled(false);
}

// --- port list ----------------------------------------------------------------

TEST_F(ConfigureDialogTest, PortListIsSortedAsTextAndHoldsTheGivenPortsOnce) {
  vela::PanelOptions options;
  // "/tmp/vela-ports/ttyS2" is given twice, so the check below also shows that duplicates are
  // dropped.
  options.extra_serial_ports = {"/tmp/vela-ports/ttyS2", "/tmp/vela-ports/ttyS10", "/tmp/vela-ports/ttyS2",
                                "/tmp/vela-ports/a-port"};
  open_panel(options);
  show_dialog();

  QComboBox* ports = list(kPortList);
  std::vector<std::string> items;
  for (int i = 0; i < ports->count(); ++i) items.push_back(ports->itemText(i).toStdString());
  // The order is plain text order, not numeric order. "ttyS10" comes before "ttyS2" because '1'
  // sorts before '2', and "a-port" comes before both.
  EXPECT_TRUE(std::is_sorted(items.begin(), items.end()));
  for (const char* path : {"/tmp/vela-ports/ttyS2", "/tmp/vela-ports/ttyS10", "/tmp/vela-ports/a-port"})
    EXPECT_EQ(std::count(items.begin(), items.end(), path), 1) << path;
  // The lambda returns an iterator, so comparing two results compares their positions in the list.
  const auto position = [&items](const char* path) { return std::find(items.begin(), items.end(), path); };
  EXPECT_LT(position("/tmp/vela-ports/ttyS10"), position("/tmp/vela-ports/ttyS2"));
  EXPECT_EQ(ports->currentIndex(), 0);
}

// --- hide and show again --------------------------------------------------------

enum class HideBy { Escape, Enter, CloseCommand };

class ConfigureHideTest : public ConfigureDialogTest, public ::testing::WithParamInterface<HideBy> {};

TEST_P(ConfigureHideTest, HidesKeepingStateAndComesBackUnrefreshed) {
  open_panel();
  set_current_device("127.0.1.20", 0xA1, 3, true);
  ConnectionDialog* first = show_dialog();
  choose_mode(ConnectionDialog::kSerialPortIndex);
  // Index 3 of the baud list is "57600", since the list runs 9600, 19200, 38400, 57600, 115200.
  // That value is expected to survive the hide.
  choose(list(kBaudList), 3);
  // The port count is recorded now so the count after showing again can prove the list was not
  // rebuilt.
  const int ports_before = list(kPortList)->count();
  // Cleared so the counts below see only what hiding printed.
  diagnostics_.clear();

  switch (GetParam()) {
    case HideBy::Escape:
      // The key goes to the baud list. The dialog still has to react to it, which is how Escape
      // and Enter are tested as the operator would press them.
      QTest::keyClick(list(kBaudList), Qt::Key_Escape);
      break;
    case HideBy::Enter:
      QTest::keyClick(list(kBaudList), Qt::Key_Return);
      break;
    case HideBy::CloseCommand:
      dialog_->close();
      break;
  }
  EXPECT_FALSE(dialog_->isVisible());
  // The hide line appears once for each way of hiding. The line printed when the dialog is freed
  // is absent: it only appears when the main window goes.
  EXPECT_EQ(diagnostics_.count(" close \n"), 1U);
  EXPECT_EQ(diagnostics_.count("free the p\n"), 0U);

  // The device and the extra ports change; the dialog shows what it had.
  set_current_device("127.1.1.1", 0xA1, 3, true);
  // The port is appended straight to the window's list. If the dialog rebuilt its port list on
  // showing, the count would grow by one.
  window_->m_extra_serial_ports << "/tmp/vela-ports/late-port";
  // The same pointer comes back, so the dialog is reused rather than made again.
  EXPECT_EQ(show_dialog(), first);
  EXPECT_TRUE(dialog_->isVisible());
  EXPECT_EQ(diagnostics_.count("m_pSetConfigure = null \n"), 0U);
  EXPECT_EQ(list(kBaudList)->currentText(), "57600");
  EXPECT_EQ(list(kModeList)->currentIndex(), ConnectionDialog::kSerialPortIndex);
  EXPECT_EQ(list(kPortList)->count(), ports_before);
  EXPECT_EQ(address_field()->address(), (std::array<std::uint8_t, 4>{127, 0, 1, 20}));
}

INSTANTIATE_TEST_SUITE_P(Ways, ConfigureHideTest,
                         ::testing::Values(HideBy::Escape, HideBy::Enter, HideBy::CloseCommand),
                         [](const ::testing::TestParamInfo<HideBy>& info) {
                           switch (info.param) {
                             case HideBy::Escape:
                               return std::string("Escape");
                             case HideBy::Enter:
                               return std::string("Enter");
                             case HideBy::CloseCommand:
                               return std::string("CloseCommand");
                           }
                           // This return is reached only for a value outside the three
                           // enumerators.
                           return std::string();
                         });

TEST_F(ConfigureDialogTest, GoesWithTheMainWindowOnly) {
  open_panel();
  show_dialog();
  // reject only hides the dialog; the dialog is freed when the main window is destroyed.
  dialog_->reject();
  EXPECT_EQ(diagnostics_.count("free the p\n"), 0U);
  window_.reset();
  EXPECT_EQ(diagnostics_.count("free the p\n"), 1U);
}

// --- Change IP over the network -----------------------------------------------------

// A simulated multiviewer at its own loopback address; the panel sends to
// the simulator's port from a free local port.
class ConfigureNetworkTest : public ConfigureDialogTest {
 protected:
  void SetUp() override {
    // The simulated device gets address 3 of this process's loopback range, and both UDP ports
    // below are free at that address.
    address_ = vela::test::LoopbackRange::for_this_process().address(3);
    const std::uint16_t device_port = vela::test::free_udp_port({address_});
    sim_ = std::make_unique<SimProcess>(std::vector<std::string>{"--port", std::to_string(device_port), "--device",
                                                                 "type=0xA1,id=3,name=Studio,addr=" + address_});
    vela::PanelOptions options;
    // device_port is where the panel sends, matching the simulator's --port. local_port is the
    // port it sends from.
    options.link.device_port = device_port;
    options.link.local_port = vela::test::free_udp_port({address_});
    open_panel(options);
  }

  // Returns the set-address records in the simulator's log, waiting until `count` of them appear.
  std::vector<LogRecord> wait_for_set_address(std::size_t count) const {
    return SimLog(sim_->log_path()).wait_for(count, is_set_address);
  }

  std::string address_;
  std::unique_ptr<SimProcess> sim_;
};

TEST_F(ConfigureNetworkTest, ChangeIpSendsTheNewAddressToTheCurrentDevice) {
  // With the last argument true, Change IP sends. With false, as in the no-search-result test,
  // nothing goes out until add_found_device is called.
  set_current_device(address_, 0xA1, 3, true);
  show_dialog();
  type_address({192, 168, 7, 201});
  click(kChangeIp);

  const std::vector<LogRecord> frames = wait_for_set_address(1);
  ASSERT_EQ(frames.size(), 1U);
  EXPECT_EQ(frames[0].carrier, "udp");
  EXPECT_EQ(frames[0].device, "Studio");
  const vela::Bytes bytes = frames[0].bytes();
  ASSERT_EQ(bytes.size(), kSetAddressFrameLength);
  EXPECT_EQ(bytes[vela::frame::kLinkFlagOffset], vela::frame::kLinkUdp);
  EXPECT_EQ(bytes[vela::frame::kTypeOffset], 0xA1);
  EXPECT_EQ(bytes[vela::frame::kIdOffset], 3);
  EXPECT_EQ(bytes[vela::frame::kCodeOffset], vela::code::kSetAddress);
  const vela::Bytes payload(bytes.begin() + vela::frame::kPayloadOffset,
                            bytes.begin() + vela::frame::kPayloadOffset + 12);
  // The 12-byte payload holds the four address parts followed by eight zero bytes.
  EXPECT_EQ(payload, (vela::Bytes{192, 168, 7, 201, 0, 0, 0, 0, 0, 0, 0, 0}));
  // A descriptor of -1 means the command socket used for the send was closed after it.
  EXPECT_EQ(link().udp_link().m_command_socket_fd, -1) << "the command socket is closed again";
  // Sending the new address does not rewrite the device table, which keeps the old address.
  EXPECT_EQ(link().devices()[0].address_text(), address_) << "the table keeps the old address";
  EXPECT_TRUE(vela::test::take_operator_messages().empty());
}

// An address that would cut the device off is refused with one message
// naming the field; nothing reaches the device, nothing is stored.
TEST_F(ConfigureNetworkTest, ChangeIpRefusesAnAddressThatWouldCutTheDeviceOff) {
  const struct {
    const char* typed;
    const char* message;
  } cases[] = {
      {"", "Dev IP is blank: fill in all four parts. Nothing was sent."},
      {"1.2.3.", "Dev IP \"1.2.3.\" is incomplete: fill in all four parts. Nothing was sent."},
      {"0.1.2.3",
       "Dev IP \"0.1.2.3\" is in 0.x.x.x, which stands for \"this network\" and is no device's address. Nothing was "
       "sent."},
      {"255.255.255.255", "Dev IP \"255.255.255.255\" is the broadcast address of every network. Nothing was sent."},
      {"127.0.0.9", "Dev IP \"127.0.0.9\" is a loopback address: the device would only reach itself. Nothing was sent."},
      {"239.1.1.1", "Dev IP \"239.1.1.1\" is a multicast address. Nothing was sent."},
  };
  set_current_device(address_, 0xA1, 3, true);
  show_dialog();
  // Each case starts from a cleared field and must produce exactly one operator message, with
  // exactly this text.
  for (const auto& c : cases) {
    address_field()->clear();
    address_field()->set_address_text(QString::fromLatin1(c.typed));
    click(kChangeIp);
    EXPECT_EQ(vela::test::take_operator_messages(), std::vector<std::string>{c.message}) << c.typed;
  }
  // The stored payload is still all zero, so no refused address was kept.
  EXPECT_EQ(window_->m_set_address_payload, (std::array<std::uint8_t, 12>{}));

  // A good address goes out as before; a refused click, had it sent, would
  // be logged before it.
  type_address({10, 9, 8, 6});
  click(kChangeIp);
  const std::vector<LogRecord> frames = wait_for_set_address(1);
  ASSERT_EQ(frames.size(), 1U);
  const vela::Bytes bytes = frames[0].bytes();
  ASSERT_EQ(bytes.size(), kSetAddressFrameLength);
  EXPECT_EQ(vela::Bytes(bytes.begin() + vela::frame::kPayloadOffset, bytes.begin() + vela::frame::kPayloadOffset + 4),
            (vela::Bytes{10, 9, 8, 6}));
  EXPECT_EQ(SimLog(sim_->log_path()).records().size(), 1U);
  EXPECT_TRUE(vela::test::take_operator_messages().empty());
}

// The dialog with its refusal over it, in $VELA_RENDER_DIR for a person to
// read; skipped when it is not set.
TEST_F(ConfigureNetworkTest, RendersARefusedAddressForInspection) {
  const QString dir = qEnvironmentVariable("VELA_RENDER_DIR");
  if (dir.isEmpty()) GTEST_SKIP() << "VELA_RENDER_DIR is not set";
  ASSERT_TRUE(QDir().mkpath(dir));
  set_current_device(address_, 0xA1, 3, true);
  show_dialog();
  address_field()->set_address_text(QStringLiteral("192.168.1."));
  click(kChangeIp);
  const std::vector<std::string> messages = vela::test::take_operator_messages();
  ASSERT_EQ(messages.size(), 1U);
  // The message box is built from the refusal text. It is shown, and events are processed, so grab
  // paints the box fully laid out.
  const std::unique_ptr<QMessageBox> box = vela::make_err_box(dialog_, QString::fromStdString(messages[0]));
  box->show();
  QCoreApplication::processEvents();
  const QPixmap form = dialog_->grab();
  const QPixmap refusal = box->grab();
  // The canvas is at least the dialog's size and leaves 20 px around the box on each side. A
  // 480×400 dialog with a 300×150 box gives 480×400, with the box centred over the dialog.
  QImage picture(std::max(form.width(), refusal.width() + 40), std::max(form.height(), refusal.height() + 40),
                 QImage::Format_RGB32);
  picture.fill(Qt::black);
  QPainter painter(&picture);
  painter.drawPixmap(0, 0, form);
  painter.drawPixmap((picture.width() - refusal.width()) / 2, (picture.height() - refusal.height()) / 2, refusal);
  painter.end();
  EXPECT_TRUE(picture.save(dir + "/configure-change-ip-refused.png"));
}

TEST_F(ConfigureNetworkTest, ChangeIpWithoutSearchResultSendsNothing) {
  set_current_device(address_, 0xA1, 3, false);
  show_dialog();
  type_address({10, 9, 8, 7});
  click(kChangeIp);
  // The last argument is false here, so the click is refused without sending and the stored
  // payload stays zero.
  EXPECT_EQ(window_->m_set_address_payload, (std::array<std::uint8_t, 12>{}));

  // A search result makes the same button send; the earlier click, had it
  // sent, would be logged before this frame.
  link().add_found_device(link().devices()[0]);
  type_address({10, 9, 8, 6});
  click(kChangeIp);
  const std::vector<LogRecord> frames = wait_for_set_address(1);
  ASSERT_EQ(frames.size(), 1U);
  ASSERT_EQ(frames[0].bytes().size(), kSetAddressFrameLength);
  // Byte 3 of the payload is 6, so the frame came from the second address; the first click would
  // have put a 7 there.
  EXPECT_EQ(frames[0].bytes()[vela::frame::kPayloadOffset + 3], 6);
  EXPECT_EQ(SimLog(sim_->log_path()).records().size(), 1U);
}

// Where a network scan goes, as the dialog says it: the given address alone,
// or the limited broadcast and every network of this computer that can take
// a broadcast (read from the system; nothing is sent).
TEST_F(ConfigureDialogTest, SaysWhichNetworksAScanReaches) {
  vela::PanelOptions given;
  // With a single broadcast address given, the tooltip names only that address.
  given.link.broadcast = "127.0.0.1";
  open_panel(given);
  show_dialog();
  const auto* line = dialog_->findChild<QLabel*>(QStringLiteral("search_coverage"));
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->toolTip(), "Network scan reaches 127.0.0.1 only");

  vela::PanelOptions every;
  every.link.search_every_network = true;
  // dialog_ is cleared before the window is reset. The dialog is freed with the main window, so
  // the old pointer must not be used after that.
  dialog_ = nullptr;
  window_.reset();
  open_panel(every);
  show_dialog();
  line = dialog_->findChild<QLabel*>(QStringLiteral("search_coverage"));
  ASSERT_NE(line, nullptr);
  // The expected text is built from the system's own networks at run time, so the check holds on
  // any machine. It is the limited broadcast address followed by each searched network's
  // description, separated by middle dots.
  QString expected = QStringLiteral("Network scan reaches 255.255.255.255");
  for (const auto& network : vela::searched_networks(vela::local_networks()))
    expected += QStringLiteral("  \u00b7  ") + QString::fromStdString(network.description());
  EXPECT_EQ(line->toolTip(), expected);
}

}  // namespace
}  // namespace vela::test::connection_dialog

// The status line at the foot of the main window, against the simulator:
// what it says while the link searches and waits and after each exchange,
// and what the serial port does.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <memory>

#include "control_id.h"
#include "device_entries.h"
#include "gui_test_environment.h"
#include "loopback.h"
#include "list_clicks.h"
#include "main_window.h"
#include "matrix/matrix_connection_tab.h"
#include "matrix/matrix_page.h"
#include "multiviewer_exchanges.h"
#include "reply_window.h"
#include "shade_button.h"
#include "skin_button.h"
#include "connection_dialog.h"
#include "sim_process.h"
#include "status_line.h"

namespace vela::test {
namespace {

// Control ids that find_control uses to reach the connection dialog's mode, port and baud lists
// and its connect button.
constexpr int kModeList = 1103;
constexpr int kPortList = 1014;
constexpr int kBaudList = 1015;
constexpr int kConnect = 1011;

// What the status line said when each window opened; made after the window,
// so it hears each window after the status line did.
struct OpeningTexts : ReplyWindowListener {
  explicit OpeningTexts(const StatusLine* line) : line_(line) {}
  // Appends the status text at each opening, in the order the windows open.
  void window_opened(const ReplyWindow&) override { said.push_back(line_->shown_text()); }
  std::vector<QString> said;

 private:
  const StatusLine* line_;
};

struct LinkStatusTest : ::testing::Test {
  // Its addresses serve both the simulator and the panel: address(0) is the broadcast address and
  // devices take the addresses after it.
  LoopbackRange range = LoopbackRange::for_this_process();
  std::unique_ptr<SimProcess> sim;
  PanelOptions options;
  std::unique_ptr<MainWindow> window;

  // Drains operator messages left by earlier tests, so that each test sees only its own.
  void SetUp() override { take_operator_messages(); }

  // Device i gets range.address(i + 1); with an empty serial_device no --serial is passed, yet the
  // simulator's pty is still offered as an extra serial port; initialise runs only after options
  // are complete.
  void start(const std::vector<std::string>& devices, const std::string& serial_device = "") {
    // The device port is free on every address in the range, and the local port is picked
    // separately.
    const std::uint16_t device_port = free_udp_port(range.addresses(LoopbackRange::kSize));
    std::vector<std::string> args = {"--port", std::to_string(device_port), "--broadcast-listen", range.address(0)};
    for (std::size_t i = 0; i < devices.size(); ++i) {
      args.insert(args.end(), {"--device", devices[i] + ",addr=" + range.address(static_cast<int>(i) + 1)});
    }
    if (!serial_device.empty()) args.insert(args.end(), {"--serial", serial_device});
    sim = std::make_unique<SimProcess>(args);
    options.link.device_port = device_port;
    options.link.local_port = free_udp_port();
    options.link.broadcast = range.address(0);
    options.extra_serial_ports = {QString::fromStdString(sim->pty_path())};
    window = std::make_unique<MainWindow>(options);
    window->initialise();
  }

  QString status() const { return window->status_line()->shown_text(); }

  // The connection dialog opens the simulator's terminal at 115200.
  void open_serial_port_in_the_dialog() {
    window->show_configure();
    ConnectionDialog* dialog = window->m_connection_dialog;
    auto* modes = find_control<QComboBox>(dialog, kModeList);
    auto* ports = find_control<QComboBox>(dialog, kPortList);
    auto* bauds = find_control<QComboBox>(dialog, kBaudList);
    auto* connect = find_control<QPushButton>(dialog, kConnect);
    ASSERT_TRUE(modes && ports && bauds && connect);
    // One step down from the first mode selects the serial port, which the next line asserts.
    QTest::keyClick(modes, Qt::Key_Down);
    ASSERT_EQ(modes->currentIndex(), ConnectionDialog::kSerialPortIndex);
    ports->setCurrentIndex(ports->findText(QString::fromStdString(sim->pty_path())));
    bauds->setCurrentIndex(bauds->findText("115200"));
    ASSERT_EQ(bauds->currentText(), "115200");
    QTest::mouseClick(connect, Qt::LeftButton);
  }
  // The page of a matrix on the network, with the simulator's terminal
  // offered on its connection tab.
  MatrixConnectionTab* open_matrix_connection_tab() {
    // Registers the matrix as found without a search, and adds a list item so that choice 0
    // exists.
    list_found_devices(window->m_link, {device_entry(device_type::kMatrix, 1, range.address(1))});
    window->device_list()->addItem(QStringLiteral("matrix"));
    window->on_device_list_choice(0);
    auto* page = qobject_cast<MatrixPage*>(window->m_device_page);
    if (page == nullptr) return nullptr;
    QTest::mouseClick(page->tab_button(MatrixPage::kSettingTab), Qt::LeftButton);
    return qobject_cast<MatrixConnectionTab*>(page->sub_page());
  }

  QStringList recent() const {
    QStringList texts;
    // One text for each recent status line, in the order recent() gives them.
    for (const auto& line : window->status_line()->text().recent()) texts << QString::fromStdString(line.text);
    return texts;
  }
};

// The listener is made after the window, so at each opening it reads what the status line has just
// shown: first "Searching…", then the first device's read starting.
TEST_F(LinkStatusTest, ASearchSaysItSearchesThenHowManyItFoundThenTheFirstDevicesRead) {
  start({"type=0xA1,id=1,name=Gallery MV16", "type=0x81,id=2,name=Router 8x8", "type=0xA3,id=3,name=Stage"});
  OpeningTexts opening(window->status_line());
  const ReplyWindowListening listening(opening);
  window->on_scan();
  ASSERT_FALSE(opening.said.empty());
  EXPECT_EQ(opening.said[0], QStringLiteral("Searching\u2026"));
  // The first device's page reads its state as it opens, after the search.
  const QStringList texts = recent();
  ASSERT_GE(texts.size(), 2);
  // Second from the end, because the first device's read follows the count.
  EXPECT_EQ(texts[texts.size() - 2], "3 devices found");
  EXPECT_TRUE(QRegularExpression("^Gallery MV16: state read in \\d+ ms$").match(status()).hasMatch())
      << status().toStdString();
  ASSERT_GE(opening.said.size(), 2u);
  EXPECT_EQ(opening.said[1], QStringLiteral("Gallery MV16: state read\u2026"));
}

// Each poll of a silent device adds to the count shown in the text; one answered poll ends the
// run, so the next silence starts again at the plain text.
TEST_F(LinkStatusTest, UnansweredPollsAreCountedInARowUntilAnAnswerComes) {
  start({"type=0xA1,id=1,name=Gallery MV16"});
  window->on_scan();
  ASSERT_TRUE(status().startsWith("Gallery MV16: state read in")) << status().toStdString();

  sim->control("silent Gallery MV16 on");
  const char* const expected[] = {"Gallery MV16: no answer to the status poll",
                                  "Gallery MV16: no answer to the status poll (2 in a row)",
                                  "Gallery MV16: no answer to the status poll (3 in a row)"};
  for (const char* text : expected) {
    multiviewer_exchanges::poll_status(window->m_link, window->multiviewer(), window->record_changes());
    EXPECT_EQ(status(), text);
  }
  sim->control("silent Gallery MV16 off");
  // The simulator answers again, so this poll is timed.
  multiviewer_exchanges::poll_status(window->m_link, window->multiviewer(), window->record_changes());
  EXPECT_TRUE(QRegularExpression("^Gallery MV16: status poll in \\d+ ms$").match(status()).hasMatch())
      << status().toStdString();
  sim->control("silent Gallery MV16 on");
  multiviewer_exchanges::poll_status(window->m_link, window->multiviewer(), window->record_changes());
  EXPECT_EQ(status(), "Gallery MV16: no answer to the status poll") << "an answer ends the run";
}

// The connect button toggles, so the second click closes the port.
TEST_F(LinkStatusTest, TheSerialPortOpenedAndClosedInTheConnectionDialog) {
  start({}, "type=0xA3,id=1,name=Lm");
  open_serial_port_in_the_dialog();
  ConnectionDialog* dialog = window->m_connection_dialog;
  auto* connect = find_control<QPushButton>(dialog, kConnect);
  EXPECT_EQ(status(), QString("Serial %1 at 115200 open").arg(QString::fromStdString(sim->pty_path())));
  QTest::mouseClick(connect, Qt::LeftButton);
  EXPECT_EQ(status(), QString("Serial %1 closed").arg(QString::fromStdString(sim->pty_path())));
  // A search over the closed port says so beside the operator's message.
  window->on_scan();
  EXPECT_EQ(status(), "The serial port is not open");
  // The operator's message is checked beside the status line.
  EXPECT_EQ(take_operator_messages(), std::vector<std::string>{"Please open the serial port first!"});
}

TEST_F(LinkStatusTest, ASerialLineThatGoesAwayIsSaidLostWhileTheWindowIdles) {
  start({}, "type=0xA3,id=1,name=Lm");
  open_serial_port_in_the_dialog();
  // The line is cut with no panel call afterwards; qWaitFor processes events for up to 5000 ms
  // until the lost text shows.
  sim->control("line Lm cut");
  const QString lost = QString("Serial %1 lost: the line went away, the port is closed")
                           .arg(QString::fromStdString(sim->pty_path()));
  EXPECT_TRUE(QTest::qWaitFor([&] { return status() == lost; }, 5000)) << status().toStdString();
  EXPECT_EQ(window->status_line()->text().tone(), StatusTone::Trouble);
  // Losing the line closes the port as well as reporting it.
  EXPECT_FALSE(window->m_link.serial_port().is_open());
}

// The port tells the status line itself, so a port opened on the matrix's
// connection tab shows there as one opened in the connection dialog does.
TEST_F(LinkStatusTest, TheSerialPortOpenedOnTheMatrixConnectionTabAndItsLineLost) {
  start({"type=0x81,id=1,name=Router"}, "type=0xA3,id=2,name=Lm");
  MatrixConnectionTab* tab = open_matrix_connection_tab();
  ASSERT_NE(tab, nullptr);
  const QString pty = QString::fromStdString(sim->pty_path());
  ASSERT_TRUE(click_list_item(tab->mode_list(), MatrixConnectionTab::kSerialPortIndex));
  ASSERT_TRUE(click_list_item(tab->port_list(), tab->port_list()->findText(pty)));
  // 57600, unlike the dialog helper's 115200, shows that the rate in the status text comes from
  // the tab.
  ASSERT_TRUE(click_list_item(tab->baud_list(), tab->baud_list()->findText("57600")));
  QTest::mouseClick(tab->connect_button(), Qt::LeftButton);
  ASSERT_TRUE(tab->connected());
  EXPECT_EQ(status(), QString("Serial %1 at 57600 open").arg(pty));

  sim->control("line Lm cut");
  const QString lost = QString("Serial %1 lost: the line went away, the port is closed").arg(pty);
  EXPECT_TRUE(QTest::qWaitFor([&] { return status() == lost; }, 5000)) << status().toStdString();
  EXPECT_EQ(window->status_line()->text().tone(), StatusTone::Trouble);
  // The tab lets go of the line later than the status line reports it, so it is waited for on its
  // own.
  EXPECT_TRUE(QTest::qWaitFor([tab] { return !tab->connected(); }, 5000));
  EXPECT_EQ(status(), lost) << "the tab's release of the lost line adds nothing";
}

// Opening and closing on the tab, and a port that cannot be opened there.
TEST_F(LinkStatusTest, TheSerialPortOpenedClosedAndRefusedOnTheMatrixConnectionTab) {
  start({"type=0x81,id=1,name=Router"}, "type=0xA3,id=2,name=Lm");
  // A path that does not exist, added to the extra ports before the tab opens so that its port
  // list offers it.
  const QString missing = QStringLiteral("/nonexistent/ttyVELA");
  window->m_extra_serial_ports << missing;
  MatrixConnectionTab* tab = open_matrix_connection_tab();
  ASSERT_NE(tab, nullptr);
  const QString pty = QString::fromStdString(sim->pty_path());
  ASSERT_TRUE(click_list_item(tab->mode_list(), MatrixConnectionTab::kSerialPortIndex));
  ASSERT_TRUE(click_list_item(tab->port_list(), tab->port_list()->findText(pty)));
  // No baud rate is chosen, so the tab's starting rate of 9600 appears in the status text.
  QTest::mouseClick(tab->connect_button(), Qt::LeftButton);
  EXPECT_EQ(status(), QString("Serial %1 at 9600 open").arg(pty));
  QTest::mouseClick(tab->connect_button(), Qt::LeftButton);
  EXPECT_EQ(status(), QString("Serial %1 closed").arg(pty));

  ASSERT_TRUE(click_list_item(tab->port_list(), tab->port_list()->findText(missing)));
  QTest::mouseClick(tab->connect_button(), Qt::LeftButton);
  // The text after the colon is the system's description of the error for a path that does not
  // exist.
  EXPECT_EQ(status(), QString("Serial %1 could not be opened: No such file or directory").arg(missing))
      << "the system's reason follows the port";
}

}  // namespace
}  // namespace vela::test

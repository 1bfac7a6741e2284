// Devices the panel knows without a search: --add-device lines with the
// first one's page open at start-up, and with --remember-devices the devices
// of the last run listed as not yet seen, the last one used open again.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "colour_contrast.h"
#include "known_devices.h"
#include "main_window_fixture.h"
#include "scoped_environment.h"
#include "skin_style.h"

namespace vela::test {
namespace {

// A main window whose remembered devices live in a directory of the test's
// own: XDG_CONFIG_HOME points there for the test's length.
struct KnownDevicesWindow : MainWindowFixture {
  // Declared before config_home_variable and so built first, which means the variable is set to
  // the path of a directory that already exists.
  QTemporaryDir config_home;
  ScopedEnvironment config_home_variable{"XDG_CONFIG_HOME", QFile::encodeName(config_home.path()).toStdString()};

  // A fatal failure here skips the test body, so no window starts without its own config
  // directory.
  void SetUp() override {
    MainWindowFixture::SetUp();
    ASSERT_TRUE(config_home.isValid());
  }
  void TearDown() override { window.reset(); }

  QString address(int i) const { return QString::fromStdString(device_address(i)); }

  // parse_added_device returns a reason only when it refuses the text, and that reason is printed;
  // devices join options, so they must be added before start.
  void add_device(const QString& text) {
    KnownDevice device;
    const std::optional<QString> refused = parse_added_device(text, device);
    ASSERT_FALSE(refused) << refused->toStdString();
    options.added_devices.push_back(device);
  }

  // A missing file reads as empty, the same as an empty file.
  QByteArray stored() const {
    QFile file(config_home.path() + QStringLiteral("/vela-panel/devices.conf"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }
};

TEST_F(KnownDevicesWindow, AnAddedDeviceIsListedAndItsPageOpensWithoutASearch) {
  // The simulator answers no search: the device is reached only by address.
  add_device(QStringLiteral("A1:1@%1:Gallery").arg(address(0)));
  // Without a name the entry is listed by its address alone, where the first is listed as
  // "Gallery_" plus its address.
  add_device(QStringLiteral("81:2@%1").arg(address(1)));
  start({"type=0xA1,id=1,name=Gallery", "type=0x81,id=2,name=Router"});
  EXPECT_EQ(list_items(window->device_list()), (QStringList{"Gallery_" + address(0), address(1)}));
  EXPECT_EQ(window->m_link.found_device_count(), 2);
  EXPECT_EQ(window->m_link.devices()[1].type, 0x81);
  EXPECT_EQ(window->m_link.devices()[1].id, 2);
  EXPECT_EQ(window->device_list()->currentIndex(), 0);
  EXPECT_EQ(page_class(*window), "MultiviewerPage");
  EXPECT_EQ(window->multiviewer().m_window_label[0], u"CAM 1") << "the page read the added device";
  // No search diagnostic means the page was read by address alone.
  EXPECT_EQ(diagnostics.count("net search \n"), 0u);
  EXPECT_TRUE(stored().isEmpty()) << "nothing is remembered unless asked";

  choose_entry(1);
  EXPECT_EQ(page_class(*window), "MatrixPage");

  // A search keeps them listed after what it found.
  window->network_search();
  // Sorted because the simulator may answer in either order.
  QStringList listed = list_items(window->device_list());
  listed.sort();
  EXPECT_EQ(listed, (QStringList{"Gallery_" + address(0), "Router_" + address(1)}));
}

// With a scan asked for at start, the added device is listed but no page opens, so m_device_page
// stays null.
TEST_F(KnownDevicesWindow, WithAScanAskedForTheAddedDeviceWaitsInTheList) {
  options.scan_at_start = true;
  add_device(QStringLiteral("A1:1@%1:Gallery").arg(address(0)));
  start({"type=0xA1,id=1,name=Gallery"});
  EXPECT_EQ(list_items(window->device_list()), QStringList{"Gallery_" + address(0)});
  EXPECT_EQ(window->m_device_page, nullptr);
}

// The first run starts with an empty list and learns both devices by searching; choosing the
// router and destroying the window writes the file.
TEST_F(KnownDevicesWindow, RememberedDevicesComeBackAfterARestartNotYetSeenAndTheLastUsedOpens) {
  options.remember_devices = true;
  start({"type=0xA1,id=1,name=Gallery", "type=0x81,id=2,name=Router"});
  EXPECT_EQ(window->device_list()->count(), 0) << "nothing remembered yet";
  window->network_search();
  // The simulator answers in either order.
  const QStringList found = list_items(window->device_list());
  ASSERT_EQ(found.size(), 2);
  // The router's row is found by its text because the order varies; the next run must restore that
  // same row as current.
  const int router = static_cast<int>(found.indexOf("Router_" + address(1)));
  ASSERT_GE(router, 0) << found.join(", ").toStdString();
  choose_entry(router);
  ASSERT_EQ(page_class(*window), "MatrixPage");
  window.reset();
  EXPECT_TRUE(QFile::exists(config_home.path() + QStringLiteral("/vela-panel/devices.conf")));

  // Counted before the restart, so the later check proves that the new window did not search.
  const std::size_t searches = diagnostics.count("net search \n");
  open_window();
  QStringList not_yet_seen;
  for (const QString& line : found) not_yet_seen << line + " (not yet seen)";
  EXPECT_EQ(list_items(window->device_list()), not_yet_seen);
  const QColor unseen = window->device_list()->itemData(0, Qt::ForegroundRole).value<QColor>();
  EXPECT_EQ(unseen, style::field_text_unseen);
  // The unseen grey must stay at least 4.5 to 1 against the list's field colour.
  EXPECT_GE(contrast_ratio(unseen, style::field), 4.5) << "the grey line still reads on the list";
  EXPECT_EQ(window->device_list()->currentIndex(), router);
  EXPECT_EQ(window->m_link.device_index(), router);
  EXPECT_EQ(page_class(*window), "MatrixPage") << "the last device used reopens";
  EXPECT_EQ(diagnostics.count("net search \n"), searches) << "without a search";

  const QString dir = qEnvironmentVariable("VELA_RENDER_DIR");
  // Pictures are saved only when VELA_RENDER_DIR is set; the checks do not depend on them.
  if (!dir.isEmpty()) {
    window->show();
    window->grab().save(dir + QStringLiteral("/main_window_remembered_devices.png"));
    window->device_list()->showPopup();
    window->device_list()->view()->window()->grab().save(dir + QStringLiteral("/device_list_not_yet_seen.png"));
    window->device_list()->hidePopup();
  }

  // The router is silent now: the search sees the gallery only.
  sim.reset();
  // Restarted on the same port and broadcast address, so the window's link options still reach it;
  // only the router is silent.
  sim = std::make_unique<SimProcess>(std::vector<std::string>{
      "--port", std::to_string(options.link.device_port), "--broadcast-listen", range.address(0), "--device",
      "type=0xA1,id=1,name=Gallery,addr=" + device_address(0), "--device",
      "type=0x81,id=2,name=Router,silent,addr=" + device_address(1)});
  window->network_search();
  EXPECT_EQ(list_items(window->device_list()),
            (QStringList{"Gallery_" + address(0), "Router_" + address(1) + " (not yet seen)"}));
  // Once the gallery answers, its row has no foreground colour set, so it is drawn in the list's
  // normal colour.
  EXPECT_FALSE(window->device_list()->itemData(0, Qt::ForegroundRole).isValid());
}

TEST_F(KnownDevicesWindow, WithRememberingOffNothingIsReadOrWritten) {
  start({"type=0xA1,id=1,name=Gallery", "type=0x81,id=2,name=Router"});
  window->network_search();
  ASSERT_EQ(window->device_list()->count(), 2);
  choose_entry(1);
  window.reset();
  // An empty config directory proves that a run without remembering writes nothing.
  EXPECT_TRUE(QDir(config_home.path()).isEmpty());

  // What a remembering run left is neither listed nor changed by one without.
  options.remember_devices = true;
  open_window();
  window->network_search();
  window.reset();
  const QByteArray left = stored();
  // The remembering run must have left a file for the last check to compare against.
  ASSERT_FALSE(left.isEmpty());
  options.remember_devices = false;
  open_window();
  // The run without remembering lists nothing from the file and opens no page.
  EXPECT_EQ(window->device_list()->count(), 0);
  EXPECT_EQ(window->m_device_page, nullptr);
  window->network_search();
  choose_entry(1);
  window.reset();
  // Byte for byte the same as the remembering run left it.
  EXPECT_EQ(stored(), left);
}

}  // namespace
}  // namespace vela::test

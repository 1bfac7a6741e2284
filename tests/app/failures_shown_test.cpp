// What the panel says when something failed, against the simulator: a
// refused camera name is a failure, a silent multiviewer is not one whose
// inputs lost their signal, the panel's own status poll keeps no card over
// the page, and the status line speaks of the device on screen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

#include "gui_test_environment.h"
#include "listed_devices_window.h"
#include "multiviewer/multiviewer_bitmap_ids.h"
#include "multiviewer/multiviewer_page.h"
#include "multiviewer/multiviewer_preview_captions.h"
#include "multiviewer/multiviewer_status_tab.h"
#include "multiviewer/multiviewer_subpages.h"
#include "skin_button.h"
#include "status_line.h"
#include "switcher/camera_names_dialog.h"
#include "switcher/switcher_page.h"
#include "wait_indication.h"
#include "wait_watch.h"

namespace vela::test {
namespace {

namespace bitmap = multiviewer_bitmap;

constexpr int kCameraNamesKey = 1210;

struct FailuresShown : ::testing::Test, SimulatedStudioWindow {
  DiagnosticRecorder diagnostics;

  // The simulated devices, found by a search as the operator's scan does;
  // the first one's page is open after it.
  void start(const std::vector<std::string>& devices) {
    start_studio(devices);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    window->on_scan();
    ASSERT_EQ(window->device_list()->count(), static_cast<int>(devices.size()));
  }
  void TearDown() override { window.reset(); }

  void choose(const QString& name) {
    const int line = window->device_list()->findText(name, Qt::MatchStartsWith);
    ASSERT_GE(line, 0) << name.toStdString();
    window->device_list()->setCurrentIndex(line);
    window->on_device_list_choice(line);
  }

  QString status() const { return window->status_line()->shown_text(); }
  StatusTone tone() const { return window->status_line()->text().tone(); }
  QStringList history() const {
    QStringList lines;
    for (const StatusHistoryLine& line : window->status_line()->text().recent())
      lines << QString::fromStdString(history_line_text(line));
    return lines;
  }

  WaitIndication* card() const { return window->findChild<WaitIndication*>("wait_indication"); }

  MultiviewerPage* multiviewer_page() const { return qobject_cast<MultiviewerPage*>(window->m_device_page); }
  MultiviewerStatusTab* status_tab() const {
    MultiviewerPage* page = multiviewer_page();
    return page ? qobject_cast<MultiviewerStatusTab*>(page->sub_page()) : nullptr;
  }
  QString footer() const { return preview_footer_facts(window->multiviewer(), 16); }
  std::vector<int> lamps() const {
    std::vector<int> icons;
    for (int w = 1; w <= 16; ++w) icons.push_back(status_tab()->lamp_icon(w));
    return icons;
  }

  // Camera 1's name set in the camera names dialog, as the operator does.
  void set_camera_name(const QString& name) {
    auto* page = qobject_cast<SwitcherPage*>(window->m_device_page);
    ASSERT_NE(page, nullptr);
    QTest::mouseClick(page->button(kCameraNamesKey), Qt::LeftButton);
    auto* dialog = qobject_cast<CameraNamesDialog*>(page->camera_names_dialog());
    ASSERT_NE(dialog, nullptr);
    dialog->name_edit(0)->setText(name);
    QTest::mouseClick(dialog->set_button(0), Qt::LeftButton);
    dialog->hide();
  }
};

TEST_F(FailuresShown, ACameraNameIsGreenOnlyWhenTheSwitcherTookIt) {
  const struct {
    const char* answer;  // the simulated switcher's names= switch
    const char* said;    // a pattern
    StatusTone tone;
  } cases[] = {
      {"accept", "^Switcher: camera name in \\d+ ms$", StatusTone::Good},
      {"refuse", "^Switcher: camera name refused \\(status 1\\)$", StatusTone::Trouble},
      {"silent", "^Switcher: no answer to the camera name$", StatusTone::Trouble},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answer);
    window.reset();
    start({std::string("type=0xA5,id=1,name=Switcher,names=") + c.answer});
    set_camera_name(QStringLiteral("CAM"));
    EXPECT_TRUE(QRegularExpression(c.said).match(status()).hasMatch()) << status().toStdString();
    EXPECT_EQ(tone(), c.tone);
    if (c.tone == StatusTone::Good) continue;
    for (const QString& line : history()) {
      EXPECT_FALSE(line.contains("camera name in")) << "a failure once said as success: " << line.toStdString();
    }
  }
}

// Red is for a window the device reported without signal; a device that
// said nothing shows grey lamps, "not known", and the footer says so.
TEST_F(FailuresShown, ASilentMultiviewerIsNotOneWhoseInputsLostTheirSignal) {
  start({"type=0xA1,id=1,name=Gallery,signal=1-4"});
  ASSERT_NE(status_tab(), nullptr);
  std::vector<int> reported(16, bitmap::lamp_no_signal);
  std::fill_n(reported.begin(), 4, bitmap::lamp_signal);
  EXPECT_EQ(lamps(), reported);
  EXPECT_TRUE(footer().startsWith("SIGNAL 4 / 16")) << footer().toStdString();

  sim->control("signal Gallery none");
  status_tab()->on_timer();
  EXPECT_EQ(lamps(), std::vector<int>(16, bitmap::lamp_no_signal)) << "reported without signal: red";
  EXPECT_TRUE(footer().startsWith("SIGNAL 0 / 16")) << footer().toStdString();

  sim->control("silent Gallery on");
  status_tab()->on_timer();
  EXPECT_EQ(window->multiviewer().m_window_status, WindowStatus{}) << "the record is cleared all the same";
  EXPECT_EQ(lamps(), std::vector<int>(16, bitmap::lamp_not_known));
  EXPECT_TRUE(footer().startsWith("no answer   \u00b7   ")) << footer().toStdString();
  EXPECT_FALSE(footer().contains("SIGNAL"));
  EXPECT_EQ(status(), "Gallery: no answer to the status poll");

  sim->control("silent Gallery off");
  status_tab()->on_timer();
  EXPECT_EQ(lamps(), std::vector<int>(16, bitmap::lamp_no_signal)) << "an answer makes them the device's again";
  EXPECT_TRUE(footer().startsWith("SIGNAL 0 / 16")) << footer().toStdString();
}

// The status poll every 5 s is the panel's own: the operator sees it in the
// status line only. A wait the operator started (opening the Status
// sub-page reads the device) keeps its card.
TEST_F(FailuresShown, ThePanelsOwnPollShowsNoCardTheOperatorsWaitDoes) {
  start({"type=0xA1,id=1,name=Gallery,signal=1-4"});
  sim->control("silent Gallery on");
  struct Look {
    bool card;
    bool cursor;
    QString status;
  };
  std::vector<Look> looks;
  WaitWatch watch;
  watch.on_slice = [&](const ReplyWindow&, int) {
    looks.push_back({card()->isVisible(), QApplication::overrideCursor() != nullptr, status()});
  };

  ASSERT_NE(status_tab(), nullptr);
  status_tab()->on_timer();
  ASSERT_GE(looks.size(), 10u) << "the poll waits its whole second";
  for (const Look& look : looks) {
    EXPECT_FALSE(look.card);
    EXPECT_FALSE(look.cursor);
    EXPECT_EQ(look.status, QStringLiteral("Gallery: status poll\u2026"));
  }
  EXPECT_EQ(status(), "Gallery: no answer to the status poll");

  looks.clear();
  MultiviewerPage* page = multiviewer_page();
  QTest::mouseClick(page->sub_page_button(static_cast<int>(MultiviewerSubPage::Control)), Qt::LeftButton);
  QTest::mouseClick(page->sub_page_button(static_cast<int>(MultiviewerSubPage::Status)), Qt::LeftButton);
  ASSERT_FALSE(looks.empty());
  EXPECT_TRUE(looks.back().card) << "the operator's state read shows its card";
  EXPECT_FALSE(card()->isVisible()) << "gone with the wait";
}

// The line belongs to the device on screen; the history keeps every line,
// each with its time.
TEST_F(FailuresShown, AnotherDeviceChosenDropsThePreviousDevicesLineAndTheHistoryKeepsIt) {
  start({"type=0xA1,id=1,name=Gallery,signal=1-4", "type=0xA5,id=2,name=Switcher"});
  choose(QStringLiteral("Gallery"));
  sim->control("silent Gallery on");
  status_tab()->on_timer();
  ASSERT_EQ(status(), "Gallery: no answer to the status poll");

  choose(QStringLiteral("Switcher"));  // its page asks nothing as it opens
  EXPECT_EQ(status(), QString()) << "the multiviewer's failure is not the switcher's";
  EXPECT_EQ(tone(), StatusTone::Idle);
  const QStringList lines = history();
  ASSERT_FALSE(lines.isEmpty());
  EXPECT_TRUE(lines.back().endsWith("  Gallery: no answer to the status poll")) << lines.back().toStdString();
  const QRegularExpression stamped("^\\d\\d:\\d\\d:\\d\\d  \\S");
  for (const QString& line : lines) EXPECT_TRUE(stamped.match(line).hasMatch()) << line.toStdString();
  EXPECT_EQ(window->status_line()->toolTip(), lines.join('\n'));

  set_camera_name(QStringLiteral("CAM"));
  EXPECT_TRUE(status().startsWith("Switcher: camera name in")) << status().toStdString();
  choose(QStringLiteral("Switcher"));
  EXPECT_TRUE(status().startsWith("Switcher: camera name in")) << "the same device again keeps its line";
  choose(QStringLiteral("Gallery"));
  EXPECT_EQ(status(), "Gallery: no answer to the state read") << "what the chosen device's own read said";
}

// Pictures for a person to look at, in $VELA_RENDER_DIR (skipped when it is
// not set): the Status sub-page of a silent multiviewer and the switcher
// after a refused camera name.
TEST_F(FailuresShown, RenderASilentMultiviewerAndARefusedCameraName) {
  const QString dir = qEnvironmentVariable("VELA_RENDER_DIR");
  if (dir.isEmpty()) GTEST_SKIP() << "VELA_RENDER_DIR is not set";
  QDir().mkpath(dir);
  start({"type=0xA1,id=1,name=Gallery MV16,signal=1-4", "type=0xA5,id=2,name=Switcher,names=refuse"});
  choose(QStringLiteral("Gallery MV16"));
  sim->control("silent Gallery MV16 on");
  ASSERT_NE(status_tab(), nullptr);
  status_tab()->on_timer();
  QTest::qWait(50);
  EXPECT_TRUE(window->grab().save(dir + "/multiviewer-status-silent-device.png"));

  choose(QStringLiteral("Switcher"));
  set_camera_name(QStringLiteral("CAM"));
  ASSERT_EQ(tone(), StatusTone::Trouble);
  QTest::qWait(50);
  EXPECT_TRUE(window->grab().save(dir + "/switcher-camera-name-refused.png"));
}

}  // namespace
}  // namespace vela::test

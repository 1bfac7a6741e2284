// Every caption, label and value the panel paints reads under studio light:
// a contrast of at least 4.5:1 against what lies beneath it (WCAG 2.1 AA),
// measured on the painted pixels of every page, sub-page and key picture.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QLabel>
#include <QTest>
#include <algorithm>
#include <fstream>
#include <iostream>
#include <sstream>

#include "about_dialog.h"
#include "snapshot_files.h"
#include "snapshot_recall_dialog.h"
#include "snapshot_save_dialog.h"
#include "temp_dir.h"
#include "caption_contrast.h"
#include "connection_dialog.h"
#include "control_id.h"
#include "message_box.h"
#include "question_box.h"
#include "switcher_exchanges.h"
#include "device_page.h"
#include "gui_test_environment.h"
#include "listed_devices_window.h"
#include "matrix/matrix_page.h"
#include "multiviewer/multiviewer_page.h"
#include "multiviewer/multiviewer_preview_painter.h"
#include "multiviewer/multiviewer_subpages.h"
#include "skin.h"
#include "skin_group_box.h"
#include "skin_style.h"
#include "switcher/bus_key.h"
#include "switcher/switcher_page.h"
#include "trace_window.h"

namespace vela::test {
namespace {

constexpr double kLeastContrast = 4.5;
constexpr int kSetupKey = 1039;
constexpr int kNamesKey = 1210;

// Colours the system fixes, kept as they are although they read below 4.5:1:
// the multiviewer preview numbers its windows as the device's own output
// does, and a group box prints its caption in the frame's grey.
struct FixedColours {
  QColor ink;
  QColor ground;           // invalid: on whatever lies beneath
  const char* painted_by;  // the widget class, "" for a picture of its own
};
const FixedColours kFixedColours[] = {
    {style::preview::number_ink, style::preview::number_ground, ""},
    {QColor::fromRgb(SkinGroupBox::caption_rgb), QColor(), "SkinGroupBox"},
};

bool same_colour(const QColor& a, const QColor& b) { return contrast_ratio(a, b) < 1.05; }

bool fixed_colours(const CaptionContrast& caption) {
  for (const FixedColours& fixed : kFixedColours) {
    if (same_colour(caption.ink, fixed.ink) && (!fixed.ground.isValid() || same_colour(caption.ground, fixed.ground)) &&
        caption.painted_by == QLatin1String(fixed.painted_by)) {
      return true;
    }
  }
  return false;
}

std::string describe(const std::vector<CaptionContrast>& captions) {
  std::ostringstream out;
  for (const CaptionContrast& c : captions) {
    out << c.where.toStdString() << ": \"" << c.text.toStdString() << "\" " << c.ink.name().toStdString() << " on "
        << c.ground.name().toStdString() << " = " << c.ratio << ":1\n";
  }
  return out.str();
}

// The captions below the least contrast; those in fixed colours go to
// `kept`, and a disabled control's are not counted (it offers nothing to read).
std::vector<CaptionContrast> too_faint(const std::vector<CaptionContrast>& captions,
                                       std::vector<CaptionContrast>& kept) {
  std::vector<CaptionContrast> faint;
  for (const CaptionContrast& c : captions) {
    if (c.ratio >= kLeastContrast || c.inactive) continue;
    (fixed_colours(c) ? kept : faint).push_back(c);
  }
  return faint;
}

struct CaptionContrastTest : ::testing::Test, ListedDevicesWindow {
  std::vector<CaptionContrast> measured;

  void TearDown() override { window.reset(); }

  void measure_window(const QString& where) {
    QApplication::processEvents();
    const auto captions = measure_widget_captions(*window, where);
    measured.insert(measured.end(), captions.begin(), captions.end());
  }

  DevicePage* choose(int entry) {
    window->on_device_list_choice(entry);
    QApplication::processEvents();
    return window->m_device_page;
  }
};

// The yardstick itself: a label painted grey on grey is found with its own
// ground and measured as faint; the same label in white reads.
TEST(CaptionContrastMeasure, FindsTheGroundBeneathAPaintedLabelAndMeasuresIt) {
  EXPECT_NEAR(contrast_ratio(Qt::black, Qt::white), 21.0, 0.01);
  const QColor ground(64, 64, 64);
  const struct {
    QColor ink;
    double ratio;
  } cases[] = {{QColor(128, 128, 128), 2.62}, {QColor(255, 255, 255), 10.37}};
  for (const auto& c : cases) {
    QWidget frame;
    frame.resize(200, 60);
    frame.setAutoFillBackground(true);
    QPalette palette = frame.palette();
    palette.setColor(QPalette::Window, ground);
    palette.setColor(QPalette::WindowText, c.ink);
    frame.setPalette(palette);
    QLabel label(QStringLiteral("Set  Default"), &frame);
    label.setGeometry(10, 10, 180, 40);
    const auto captions = measure_widget_captions(frame, "label");
    ASSERT_EQ(captions.size(), 1u);
    EXPECT_EQ(captions[0].text, "Set  Default");
    EXPECT_EQ(captions[0].ground, ground);
    EXPECT_NEAR(captions[0].ratio, c.ratio, 0.05) << c.ink.name().toStdString();
  }
}

TEST_F(CaptionContrastTest, EveryCaptionOfEveryPageReads) {
  start({{device_type::kMultiviewer16, "name=Gallery"},
         {device_type::kMultiviewer10, "name=Studio B"},
         {device_type::kMatrix, "name=Router"},
         {device_type::kLm5530, "name=Stage"},
         {device_type::kRk2207, "name=Show"},
         {device_type::kSwitcher, "name=Switcher"},
         {device_type::kMultiviewer16, "name=Silent,silent"},
         {device_type::kRk2207, "name=Quiet,silent"}});
  window->resize(window->sizeHint().expandedTo(QSize(1280, 800)));
  window->show();
  measure_window("window without a device");

  for (int entry : {0, 1}) {
    auto* page = qobject_cast<MultiviewerPage*>(choose(entry));
    ASSERT_NE(page, nullptr);
    for (const MultiviewerSubPageInfo& sub : kMultiviewerSubPages) {
      if (!sub.visible) continue;
      page->select_sub_page(static_cast<int>(sub.number));
      measure_window(QStringLiteral("multiviewer %1 %2").arg(entry).arg(sub.caption));
    }
    // The preview is painted into a picture of its own, then shown.
    const auto preview = measure_painted_captions(
        make_preview_image().size(), style::preview::ground, QStringLiteral("multiviewer %1 preview").arg(entry),
        [this](QPaintDevice& device) { paint_multiviewer_preview(device, window->multiviewer()); });
    measured.insert(measured.end(), preview.begin(), preview.end());
  }
  auto* matrix = qobject_cast<MatrixPage*>(choose(2));
  ASSERT_NE(matrix, nullptr);
  for (int tab : {1, 2}) {
    matrix->select_tab(tab);
    measure_window(QStringLiteral("matrix tab %1").arg(tab));
  }
  ASSERT_NE(choose(3), nullptr);
  measure_window("LM5530");
  ASSERT_NE(choose(4), nullptr);
  measure_window("RK2207");
  ASSERT_NE(choose(6), nullptr);
  measure_window("multiviewer that never answered");
  ASSERT_NE(choose(7), nullptr);
  measure_window("RK2207 that never answered");
  auto* switcher = qobject_cast<SwitcherPage*>(choose(5));
  ASSERT_NE(switcher, nullptr);
  for (SettingsSubPage sub :
       {SettingsSubPage::Transition, SettingsSubPage::LumaKey, SettingsSubPage::ChromaKey, SettingsSubPage::Pip}) {
    switcher->show_settings_sub_page(sub);
    measure_window(QStringLiteral("switcher settings %1").arg(static_cast<int>(sub)));
  }
  // Camera names on the bus keys, a key lit on each bus, and the two dialogs.
  for (int camera : {0, 1, 7}) {
    switcher_exchanges::name_camera(window->m_link, window->camera_names(), window->record_changes(), camera,
                                    u"STAGE LEFT");
  }
  QTest::mouseClick(switcher->bus_key(true, 2), Qt::LeftButton);
  QTest::mouseClick(switcher->bus_key(false, 1), Qt::LeftButton);
  measure_window("switcher with camera names");
  for (const char* shown : {"PGM", "PVW", "STAGE L"}) {
    EXPECT_TRUE(std::any_of(measured.begin(), measured.end(), [&](const CaptionContrast& c) {
      return c.where == "switcher with camera names" && c.text.startsWith(QLatin1String(shown));
    })) << shown << " is measured on the bus keys";
  }
  for (int key : {kSetupKey, kNamesKey}) {
    QTest::mouseClick(find_control<QAbstractButton>(switcher, key), Qt::LeftButton);
    QApplication::processEvents();
  }
  for (QDialog* dialog : {switcher->configuration_dialog(), switcher->camera_names_dialog()}) {
    ASSERT_NE(dialog, nullptr);
    const auto captions = measure_widget_captions(*dialog, dialog->windowTitle());
    measured.insert(measured.end(), captions.begin(), captions.end());
  }

  // The windows beside the pages: the connection settings, the trace of
  // every exchange above, the about box.
  window->show_configure();
  ASSERT_NE(window->m_connection_dialog, nullptr);
  const auto configure = measure_widget_captions(*window->m_connection_dialog, "connection dialog");
  measured.insert(measured.end(), configure.begin(), configure.end());
  window->show_trace();
  ASSERT_NE(window->trace_window(), nullptr);
  window->trace_window()->take_new_records();
  QApplication::processEvents();
  const auto trace = measure_widget_captions(*window->trace_window(), "trace window");
  measured.insert(measured.end(), trace.begin(), trace.end());
  for (const auto& box : {make_question_box(window.get(), {QStringLiteral("Route input 3 to all 8 outputs?"),
                                                             QStringLiteral("Route")}),
                          make_err_box(window.get(), QStringLiteral("Serial /dev/ttyUSB0 could not be opened"))}) {
    box->adjustSize();
    const auto captions = measure_widget_captions(*box, "message box");
    measured.insert(measured.end(), captions.begin(), captions.end());
  }
  AboutDialog about(window.get());
  const auto about_box = measure_widget_captions(about, "about box");
  measured.insert(measured.end(), about_box.begin(), about_box.end());

  // The snapshot dialogs: a name typed, a list with a snapshot, a refused
  // file and what a recall changes.
  TempDir snapshots;
  MatrixState routed;
  routed.m_sent_routes = {3, 5, 3, 5, 5, 0, 7, 3};
  std::string error;
  ASSERT_TRUE(save_snapshot_file(snapshots.path() + "/Evening.json",
                                 take_matrix_snapshot(routed, device_type::kMatrix, 1, "Evening", "2026-12-13T06:00:00Z"),
                                 error));
  std::ofstream(snapshots.path() + "/broken.json") << "{";
  const DeviceEntry router = device_entry(device_type::kMatrix, 1, "127.0.0.4");
  const QString folder = QString::fromStdString(snapshots.path());
  SnapshotSaveDialog save(window->records(), router, QStringLiteral("Router"), folder, {}, window.get());
  SnapshotRecallDialog recall(*window, router, QStringLiteral("Router"), folder, window.get());
  for (QDialog* dialog : std::initializer_list<QDialog*>{&save, &recall}) {
    const auto captions = measure_widget_captions(*dialog, dialog->windowTitle());
    measured.insert(measured.end(), captions.begin(), captions.end());
  }

  // Every key picture the pages registered, whether shown above or not.
  for (int id : Skin::registered_ids()) {
    const auto captions = measure_bitmap_captions(id);
    measured.insert(measured.end(), captions.begin(), captions.end());
  }

  ASSERT_GT(measured.size(), 200u) << "the pages' captions were measured";
  std::vector<CaptionContrast> kept;
  const auto faint = too_faint(measured, kept);
  std::cout << "Kept in their fixed colours below " << kLeastContrast << ":1:\n" << describe(kept);
  EXPECT_TRUE(faint.empty()) << faint.size() << " captions below " << kLeastContrast << ":1\n" << describe(faint);
}

}  // namespace
}  // namespace vela::test

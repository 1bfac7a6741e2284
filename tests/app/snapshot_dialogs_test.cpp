// Snapshots from the panel: Ctrl+S saves the record of the device on the
// page under a typed name, Ctrl+O lists the snapshots of its type with what
// each would change and recalls one with a progress bar; the simulated
// matrix ends with the routes of the save, also when the snapshot came from
// another matrix.
#include <gtest/gtest.h>

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <fstream>

#include "gui_test_environment.h"
#include "listed_devices_window.h"
#include "matrix_device_read.h"
#include "matrix_exchanges.h"
#include "question_answers.h"
#include "recall_run.h"
#include "scoped_environment.h"
#include "snapshot_files.h"
#include "snapshot_recall_dialog.h"
#include "snapshot_save_dialog.h"
#include "status_line.h"
#include "switcher_exchanges.h"
#include "multiviewer_window_changes.h"
#include "record_changes.h"

namespace vela::test {
namespace {

// The window beside simulated devices, its snapshots in a folder of the
// test's own (XDG_DATA_HOME points there for the test's length).
struct SnapshotWindow : ::testing::Test, ListedDevicesWindow {
  QTemporaryDir data_home;
  // The path is encoded as the file system expects before it goes into the environment; the
  // variable stays set until the fixture is destroyed.
  ScopedEnvironment data_home_variable{"XDG_DATA_HOME", QFile::encodeName(data_home.path()).toStdString()};
  DiagnosticRecorder diagnostics;

  // Starts the simulator and the listed window, then shows the window and waits until it is
  // active, since the Ctrl+S and Ctrl+O key clicks below are sent to it.
  void open_studio(const std::vector<ListedDevice>& devices) {
    ASSERT_TRUE(data_home.isValid());
    start(devices);
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  }
  // Members of this class are destroyed before its bases, so without this the temporary folder and
  // XDG_DATA_HOME would be gone while the window held by ListedDevicesWindow still lives;
  // resetting here ends the window first.
  void TearDown() override { window.reset(); }

  // The panel keeps its snapshots under vela-panel/snapshots of XDG_DATA_HOME, here the test's
  // temporary folder.
  QString folder() const { return data_home.path() + QStringLiteral("/vela-panel/snapshots"); }
  // Sets the combo box and calls the choice handler directly, so the page for that line is built
  // at once; the check fails the test if no page came of it.
  void choose(int line) {
    window->device_list()->setCurrentIndex(line);
    window->on_device_list_choice(line);
    ASSERT_NE(window->m_device_page, nullptr);
  }
  // Routes the device on the page as its routing keys would.
  void route(const std::vector<std::string>& texts) {
    for (const std::string& text : texts) {
      ASSERT_TRUE(matrix_exchanges::send_route_text(window->m_link, window->matrix(), text)) << text;
    }
  }
  // Line i of the list is the device with id i + 1 on address i + 1 of the block, as
  // ListedDevicesWindow numbered them, so these routes come from the simulator itself and not from
  // the panel's record.
  MatrixRoutes device_routes(int line) const {
    return read_matrix_device(range.address(line + 1), window->m_link.udp_link().settings().device_port,
                              static_cast<std::uint8_t>(line + 1))
        .routes;
  }
  // The dialog of this kind on screen (closed ones may wait to be deleted).
  template <typename Dialog>
  Dialog* shown() const {
    // Returns the first visible dialog of the type, or nullptr when none is on screen.
    for (Dialog* dialog : window->findChildren<Dialog*>())
      if (dialog->isVisible()) return dialog;
    return nullptr;
  }
  template <typename Dialog>
  Dialog* open_with(Qt::Key key) {
    // Back to the window, as the window manager does once a dialog closed.
    window->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
    QTest::keyClick(window.get(), key, Qt::ControlModifier);
    Dialog* dialog = shown<Dialog>();
    EXPECT_NE(dialog, nullptr);
    // A missing dialog is already a failure from the check above; the exposure wait is skipped and
    // nullptr goes back to the caller, which asserts on it.
    if (dialog) {
      EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog));
    }
    return dialog;
  }
  void save_as(const QString& name) {
    auto* dialog = open_with<SnapshotSaveDialog>(Qt::Key_S);
    ASSERT_NE(dialog, nullptr);
    dialog->name_field()->setText(name);
    QTest::mouseClick(dialog->save_button(), Qt::LeftButton);
    // Lets queued events run before the caller checks the file or the status line.
    QCoreApplication::processEvents();
  }
  // Recalls the snapshot on `row` of the list and waits for the end.
  SnapshotRecallDialog* recall_row(int row) {
    auto* dialog = open_with<SnapshotRecallDialog>(Qt::Key_O);
    if (!dialog) return nullptr;
    dialog->snapshot_list()->setCurrentRow(row);
    QTest::mouseClick(dialog->recall_button(), Qt::LeftButton);
    // run() is tested first because the dialog may have no run yet right after the click; the
    // recall gets up to 20 seconds to finish.
    EXPECT_TRUE(QTest::qWaitFor([&] { return dialog->run() && dialog->run()->finished(); }, 20000));
    return dialog;
  }
  QStringList lines_of(const QListWidget* list) const {
    QStringList lines;
    for (int i = 0; i < list->count(); ++i) lines << list->item(i)->text();
    return lines;
  }
};

struct SnapshotDialogs : SnapshotWindow {
  void SetUp() override { open_studio({{device_type::kMatrix, "name=Studio"}, {device_type::kMatrix, "name=Spare"}}); }
};

TEST_F(SnapshotDialogs, ASavedSnapshotRecalledGivesTheMatrixItsRoutesAgain) {
  choose(0);
  // Traced: "1All." puts input 1 on all eight outputs, "3V1,8." puts input 3 on outputs 1 and 8,
  // and "5V2,4." puts input 5 on outputs 2 and 4, giving {3,5,1,5,1,1,1,3}.
  route({"1All.", "3V1,8.", "5V2,4."});
  const MatrixRoutes at_save = device_routes(0);
  ASSERT_EQ(at_save, (MatrixRoutes{3, 5, 1, 5, 1, 1, 1, 3}));
  save_as(QStringLiteral("Evening news"));
  // The space of the name becomes an underscore in the file name.
  EXPECT_TRUE(QFile::exists(folder() + QStringLiteral("/Evening_news.json")));
  EXPECT_NE(window->status_line()->shown_text().toStdString().find("snapshot \u201cEvening news\u201d saved"),
            std::string::npos)
      << window->status_line()->shown_text().toStdString();

  route({"2V1,2,3,4,5,6,7,8."});
  // Input 2 on every output, so the recall has something to change.
  ASSERT_EQ(device_routes(0), (MatrixRoutes{2, 2, 2, 2, 2, 2, 2, 2}));
  SnapshotRecallDialog* dialog = recall_row(0);
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(device_routes(0), at_save);
  // The panel's own record of sent routes must match the device after the recall, not only the
  // device itself.
  EXPECT_EQ(window->matrix().m_sent_routes, at_save) << "the record follows what left";
  EXPECT_TRUE(dialog->run()->report().complete());
  // A complete run leaves the bar at its maximum.
  EXPECT_EQ(dialog->progress_bar()->value(), dialog->progress_bar()->maximum());
  EXPECT_TRUE(dialog->result_text()->text().contains(QStringLiteral("recalled"))) << dialog->result_text()->text().toStdString();
  EXPECT_TRUE(lines_of(dialog->change_list()).join('\n').contains(QStringLiteral("Nothing")))
      << "after the recall nothing is left to change";
}

TEST_F(SnapshotDialogs, TheListShowsWhatTheRecallChangesAndRecallsToAnotherMatrixOfTheType) {
  choose(0);
  route({"1All.", "3V1,8."});
  save_as(QStringLiteral("Studio look"));
  choose(1);
  // Spare ends with input 2 everywhere, so the change list compares that with the Studio save
  // {3,1,1,1,1,1,1,3}: outputs 1 and 8 go from 2 to 3, the others from 2 to 1.
  route({"2All."});
  auto* dialog = open_with<SnapshotRecallDialog>(Qt::Key_O);
  ASSERT_NE(dialog, nullptr);
  // The snapshot was taken from Studio yet is listed on Spare's page, since the list goes by
  // device type.
  ASSERT_EQ(dialog->snapshot_list()->count(), 1);
  EXPECT_TRUE(dialog->snapshot_list()->item(0)->text().startsWith(QStringLiteral("Studio look")));
  const QStringList changes = lines_of(dialog->change_list());
  EXPECT_EQ(changes, (QStringList{QStringLiteral("Output 1: input 2 \u2192 input 3"),
                                  QStringLiteral("Output 2: input 2 \u2192 input 1"),
                                  QStringLiteral("Output 3: input 2 \u2192 input 1"),
                                  QStringLiteral("Output 4: input 2 \u2192 input 1"),
                                  QStringLiteral("Output 5: input 2 \u2192 input 1"),
                                  QStringLiteral("Output 6: input 2 \u2192 input 1"),
                                  QStringLiteral("Output 7: input 2 \u2192 input 1"),
                                  QStringLiteral("Output 8: input 2 \u2192 input 3")}));
  // Closed so that recall_row opens its own dialog with Ctrl+O and picks the visible one.
  dialog->close();
  ASSERT_NE(recall_row(0), nullptr);
  EXPECT_EQ(device_routes(1), (MatrixRoutes{3, 1, 1, 1, 1, 1, 1, 3}));
}

TEST_F(SnapshotDialogs, SavingOverANameAsksAndCancelLeavesTheFileAsItWas) {
  choose(0);
  route({"4All."});
  save_as(QStringLiteral("Show"));
  const QString path = folder() + QStringLiteral("/Show.json");
  QFile first(path);
  ASSERT_TRUE(first.open(QIODevice::ReadOnly));
  const QByteArray before = first.readAll();
  first.close();
  // Empties the questions asked so far, so the count below covers only the second save.
  take_questions();

  route({"6All."});
  {
    // The answer holds only inside this block, so later questions are not answered with Escape.
    AnswerQuestionsWith escape(QuestionAnswer::Escape);
    save_as(QStringLiteral("Show"));
  }
  EXPECT_EQ(take_questions().size(), 1U) << "the replace question";
  QFile second(path);
  ASSERT_TRUE(second.open(QIODevice::ReadOnly));
  EXPECT_EQ(second.readAll(), before) << "Cancel keeps the earlier snapshot";
  auto* dialog = shown<SnapshotSaveDialog>();
  ASSERT_NE(dialog, nullptr) << "still open, the name can be changed";
  // The dialog's file text tells that a file of that name exists and would be replaced.
  EXPECT_TRUE(dialog->file_text()->text().contains(QStringLiteral("replaces it")));
}

TEST_F(SnapshotDialogs, RefusedFilesAreListedWithTheirReasonAndOtherTypesAreLeftOut) {
  ASSERT_TRUE(QDir().mkpath(folder()));
  // Writes straight into the snapshot folder, so each file's content is exactly as given here.
  const auto write = [&](const char* file, const std::string& text) {
    std::ofstream(QFile::encodeName(folder() + QLatin1Char('/') + QLatin1String(file)).toStdString()) << text;
  };
  write("newer.json",
        "{\"version\": 9, \"name\": \"x\", \"taken\": \"t\", \"device\": {\"type\": \"0x81\", \"id\": 1}}");
  write("broken.json", "{\"version\": 1,");
  write("other.json", "{\"version\": 1, \"name\": \"mv\", \"taken\": \"t\", \"device\": {\"type\": \"0xA5\", "
                      "\"id\": 1}, \"switcher\": {}}");
  // newer.json says version 9 and broken.json stops in the middle of an object, so both are listed
  // with their reason; other.json is of type 0xA5 and is left off a matrix page, which leaves two
  // lines.
  choose(0);
  auto* dialog = open_with<SnapshotRecallDialog>(Qt::Key_O);
  ASSERT_NE(dialog, nullptr);
  const QStringList lines = lines_of(dialog->snapshot_list());
  ASSERT_EQ(lines.size(), 2) << lines.join(" | ").toStdString();
  EXPECT_TRUE(lines.join('\n').contains(QStringLiteral("newer than this panel reads")));
  EXPECT_TRUE(lines.join('\n').contains(QStringLiteral("not valid JSON")));
  // With only refused files in the list there is nothing to recall, so the button stays disabled.
  EXPECT_FALSE(dialog->recall_button()->isEnabled()) << "nothing to recall";
}

// The dialogs as the operator sees them, in $VELA_RENDER_DIR for a person to
// read: the save dialog, the recall list with what changes, a recall half
// way and one that stopped. Skipped when it is not set.
TEST_F(SnapshotDialogs, RendersTheDialogsForInspection) {
  const QString dir = qEnvironmentVariable("VELA_RENDER_DIR");
  if (dir.isEmpty()) GTEST_SKIP() << "VELA_RENDER_DIR is not set";
  ASSERT_TRUE(QDir().mkpath(dir));
  // Events run first so the picture shows the widget's latest state.
  const auto grab = [&](QWidget* widget, const char* name) {
    QCoreApplication::processEvents();
    EXPECT_TRUE(widget->grab().save(dir + QLatin1Char('/') + QLatin1String(name))) << name;
  };
  choose(0);
  route({"1All.", "3V1,8.", "5V2,4."});
  auto* save = open_with<SnapshotSaveDialog>(Qt::Key_S);
  ASSERT_NE(save, nullptr);
  grab(save, "snapshot_save_default_name.png");
  save->name_field()->setText(QStringLiteral("Evening news"));
  grab(save, "snapshot_save.png");
  QTest::mouseClick(save->save_button(), Qt::LeftButton);
  // A second save, so the recall list below holds two snapshots.
  route({"4All.", "6V1,2."});
  save_as(QStringLiteral("Morning show"));
  route({"2All."});

  auto* recall = open_with<SnapshotRecallDialog>(Qt::Key_O);
  ASSERT_NE(recall, nullptr);
  grab(recall, "snapshot_recall_list.png");
  bool grabbed = false;
  recall->snapshot_list()->setCurrentRow(0);
  QTest::mouseClick(recall->recall_button(), Qt::LeftButton);
  ASSERT_NE(recall->run(), nullptr);
  // The handler is connected after the click and saves one picture, at the first step that
  // finished only.
  QObject::connect(recall->run(), &RecallRun::progressed, recall, [&](int done, int) {
    if (done == 1 && !grabbed) {
      grabbed = true;
      grab(recall, "snapshot_recall_progress.png");
    }
  });
  ASSERT_TRUE(QTest::qWaitFor([&] { return recall->run()->finished(); }, 20000));
  grab(recall, "snapshot_recall_done.png");
  EXPECT_TRUE(grabbed);
  recall->close();

  // A recall that stops: the serial carrier is chosen and its port is closed.
  window->m_link.set_connection_mode(connection_mode::kSerial);
  route({});
  auto* stopped = open_with<SnapshotRecallDialog>(Qt::Key_O);
  ASSERT_NE(stopped, nullptr);
  stopped->snapshot_list()->setCurrentRow(1);
  QTest::mouseClick(stopped->recall_button(), Qt::LeftButton);
  ASSERT_TRUE(QTest::qWaitFor([&] { return stopped->run() && stopped->run()->finished(); }, 20000));
  grab(stopped, "snapshot_recall_stopped.png");
  grab(window.get(), "snapshot_status_line.png");
  window->m_link.set_connection_mode(connection_mode::kNetwork);
}

// The switcher page holds the keyboard for its buses; Ctrl+S and Ctrl+O
// still reach the window, and a recall puts the buses back, program last.
struct SwitcherSnapshotDialogs : SnapshotWindow {
  void SetUp() override { open_studio({{device_type::kSwitcher, "name=Mixer"}}); }
  void press(switcher_bus::Press key, std::uint8_t source) {
    // Presses go through the page's exchanges, so they reach both the simulator and the panel's
    // record.
    switcher_exchanges::press(window->m_link, window->switcher(), window->record_changes(), key, source);
  }
  // The simulated switcher's buses, as its state line tells them.
  std::string device_buses() {
    // The state line starts with the buses and goes on from transition_direction; cutting there
    // keeps just the program and preview part.
    const std::string state = sim->control("state Mixer").note;
    return state.substr(0, state.find(" transition_direction"));
  }
};

TEST_F(SwitcherSnapshotDialogs, TheKeysOfThePageLeaveCtrlSAndCtrlOToTheWindowAndTheBusesComeBack) {
  choose(0);
  press(switcher_bus::Press::Program, 3);
  press(switcher_bus::Press::Preview, 5);
  ASSERT_EQ(device_buses(), "program=3 preview=5");
  save_as(QStringLiteral("Panel look"));
  ASSERT_TRUE(QFile::exists(folder() + QStringLiteral("/Panel_look.json")));

  press(switcher_bus::Press::Program, 6);
  press(switcher_bus::Press::Preview, 1);
  ASSERT_EQ(device_buses(), "program=6 preview=1");
  auto* dialog = open_with<SnapshotRecallDialog>(Qt::Key_O);
  ASSERT_NE(dialog, nullptr);
  const QString changes = lines_of(dialog->change_list()).join('\n');
  // The list names sources as CAM with their number, here the program going from 6 back to 3.
  EXPECT_TRUE(changes.contains(QStringLiteral("Program: CAM 6 \u2192 CAM 3"))) << changes.toStdString();
  const QString dir = qEnvironmentVariable("VELA_RENDER_DIR");
  if (!dir.isEmpty()) {
    QCoreApplication::processEvents();
    EXPECT_TRUE(dialog->grab().save(dir + QStringLiteral("/snapshot_recall_switcher.png")));
  }
  dialog->close();
  ASSERT_NE(recall_row(0), nullptr);
  // Both the simulator and the panel's record end with the buses of the save.
  EXPECT_EQ(device_buses(), "program=3 preview=5");
  EXPECT_EQ(window->switcher().program_source, 3);
  EXPECT_EQ(window->switcher().preview_source, 5);
}

// A multiviewer's recall list: the lines of what changes read whole in the
// list's width, and the recall gives the record the labels of the save.
struct MultiviewerSnapshotDialogs : SnapshotWindow {
  void SetUp() override { open_studio({{device_type::kMultiviewer16, "name=Gallery"}}); }
};

TEST_F(MultiviewerSnapshotDialogs, WhatChangesIsListedAndTheRecallBringsTheLabelsBack) {
  choose(0);
  // Window 3 here is m_window_label[2] below: windows count from 1, the array from 0.
  multiviewer_window_changes::set_label(window->m_link, window->multiviewer(), window->record_changes(), 3,
                                        u"CAM 3");
  save_as(QStringLiteral("Gallery look"));
  multiviewer_window_changes::set_label(window->m_link, window->multiviewer(), window->record_changes(), 3,
                                        u"GOAL");
  auto* dialog = open_with<SnapshotRecallDialog>(Qt::Key_O);
  ASSERT_NE(dialog, nullptr);
  const QStringList changes = lines_of(dialog->change_list());
  EXPECT_EQ(changes, QStringList{QStringLiteral("Window 3 label: \"GOAL\" \u2192 \"CAM 3\"")});
  for (int i = 0; i < dialog->change_list()->count(); ++i) {
    // Each item's rectangle must fit in the viewport's width, so no change line runs past the
    // visible area.
    const QRect line = dialog->change_list()->visualItemRect(dialog->change_list()->item(i));
    EXPECT_LE(line.width(), dialog->change_list()->viewport()->width()) << changes[i].toStdString();
  }
  const QString dir = qEnvironmentVariable("VELA_RENDER_DIR");
  if (!dir.isEmpty()) {
    QCoreApplication::processEvents();
    EXPECT_TRUE(dialog->grab().save(dir + QStringLiteral("/snapshot_recall_multiviewer.png")));
  }
  dialog->close();
  SnapshotRecallDialog* recalled = recall_row(0);
  ASSERT_NE(recalled, nullptr);
  EXPECT_TRUE(recalled->run()->report().complete());
  EXPECT_EQ(window->multiviewer().m_window_label[2], u"CAM 3");
}

TEST(RecallRunSteps, StopsAtTheFirstStepThatDoesNotLeaveAndSaysWhatWasApplied) {
  int sent = 0;
  const auto step = [&sent](const char* what, bool leaves) {
    return RecallStep{what, [&sent, leaves] {
                        if (leaves) ++sent;
                        return leaves;
                      }};
  };
  // Four steps where the third returns false: the run sends one and two, stops at three and never
  // calls four.
  RecallRun run({step("one", true), step("two", true), step("three", false), step("four", true)});
  std::vector<int> progress;
  int ended = 0;
  // progressed reports each step that left, with the total of all steps, so only 1 and 2 come out.
  QObject::connect(&run, &RecallRun::progressed, [&](int done, int total) {
    EXPECT_EQ(total, 4);
    progress.push_back(done);
  });
  QObject::connect(&run, &RecallRun::ended, [&] { ++ended; });
  run.start();
  // A second start must not run the steps again: the send count, the progress and the single ended
  // signal below show they ran once.
  run.start();
  ASSERT_TRUE(QTest::qWaitFor([&] { return run.finished(); }, 5000));
  // Lets queued signals arrive before the counts are read.
  QCoreApplication::processEvents();
  EXPECT_EQ(sent, 2) << "nothing after the step that did not leave";
  EXPECT_EQ(progress, (std::vector<int>{1, 2}));
  EXPECT_EQ(ended, 1);
  EXPECT_EQ(run.report().applied, (std::vector<std::string>{"one", "two"}));
  // not_applied holds the step that failed and every step after it.
  EXPECT_EQ(run.report().not_applied, (std::vector<std::string>{"three", "four"}));
}

}  // namespace
}  // namespace vela::test

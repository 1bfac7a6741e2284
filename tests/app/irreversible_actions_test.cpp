// The four actions that cannot be undone ("Set  Default", "Set  IP",
// "Change  IP", ONE TO ALL) ask once before anything leaves. Cancel is the
// default: Enter, Escape or closing the question sends nothing and changes
// nothing; the go key sends exactly the frame or text the action sends
// without the question, written out here byte by byte. Started with
// --no-confirm the panel asks nothing and sends at once.
#include <gtest/gtest.h>

#include <QDir>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <string>
#include <vector>

#include "connection_dialog.h"
#include "control_id.h"
#include "drop_down_list.h"
#include "gui_test_environment.h"
#include "hex_text.h"
#include "ipv4_address_edit.h"
#include "list_clicks.h"
#include "listed_devices_window.h"
#include "matrix/matrix_page.h"
#include "matrix/matrix_routing_tab.h"
#include "multiviewer/multiviewer_page.h"
#include "multiviewer/multiviewer_settings_tab.h"
#include "question_box.h"
#include "skin_button.h"
#include "trace.h"

namespace vela::test {
namespace {

using Set = MultiviewerSettingsTab;

constexpr int kMultiviewerEntry = 0;  // 0xA1, id 1
constexpr int kMatrixEntry = 1;       // 0x81, id 2
constexpr int kChangeIpId = 1032;
constexpr int kDevIpFieldId = 1036;

// Declared ahead so that the callbacks in IrreversibleAction can take the fixture by reference
// before the fixture itself is defined below.
struct IrreversibleActions;

// One row of the table that both confirmation tests run: how to reach the action, how to trigger
// it, the exact question the operator must see, and the one frame expected on the link once the
// operator goes ahead.
struct IrreversibleAction {
  const char* name;  // also the picture's file name
  int entry;         // the device list entry whose page the action is on
  // Everything up to the press, on the page of `entry`.
  std::function<void(IrreversibleActions&)> prepare;
  // Holds the press alone; press() marks the trace just before calling it, so nothing that prepare
  // sends is counted.
  std::function<void(IrreversibleActions&)> press;
  // Compared whole against what take_questions returns, so any change of wording fails every test
  // that asks.
  std::string question;
  // Passed through literal_hex before comparing, so the expected frame ends up in the same text
  // form that sent_since produces.
  std::string sent;  // hex bytes
  // What the action changes in the panel's record, as text.
  std::function<std::string(const MainWindow&)> record;
};

// Combines the gtest fixture with ListedDevicesWindow, which supplies window and start; the action
// table's callbacks reach the helpers below through it.
struct IrreversibleActions : ::testing::Test, ListedDevicesWindow {
  DiagnosticRecorder diagnostics;

  // Entry 0 is the 16-window multiviewer and entry 1 is the matrix, as kMultiviewerEntry and
  // kMatrixEntry assume; questions and operator messages left by start-up are drained so that each
  // test counts only its own.
  void start_panel(const PanelOptions& options = {}) {
    start({{device_type::kMultiviewer16, "name=Gallery"}, {device_type::kMatrix, "name=Router"}}, options);
    take_questions();
    take_operator_messages();
  }
  // The window is released at the end of each test, before the fixture's members are destroyed.
  void TearDown() override { window.reset(); }

  // Choosing the list entry is what builds m_device_page; prepare then runs on that page.
  void open(const IrreversibleAction& action) {
    window->on_device_list_choice(action.entry);
    ASSERT_NE(window->m_device_page, nullptr) << action.name;
    action.prepare(*this);
  }

  // What the link sent from `from` on, as hex.
  static std::vector<std::string> sent_since(std::uint64_t from) {
    std::vector<std::string> sent;
    for (const TraceRecord& record : protocol_trace().since(from))
      if (record.direction == TraceDirection::Sent) sent.push_back(to_hex(record.bytes));
    return sent;
  }

  // Presses the action's key; returns what left meanwhile.
  std::vector<std::string> press(const IrreversibleAction& action) {
    // Taken before the press, so the window begins at the first record the press could add.
    const std::uint64_t from = protocol_trace().next_sequence();
    action.press(*this);
    return sent_since(from);
  }

  // Clicks the Setting button only when another sub-page is shown, so repeated calls leave the
  // page as it is; returns null when the current page is not a multiviewer page.
  Set* settings_tab() {
    auto* page = qobject_cast<MultiviewerPage*>(window->m_device_page);
    if (page == nullptr) return nullptr;
    if (page->shown_sub_page() != static_cast<int>(MultiviewerSubPage::Setting))
      QTest::mouseClick(page->sub_page_button(static_cast<int>(MultiviewerSubPage::Setting)), Qt::LeftButton);
    return qobject_cast<Set*>(page->sub_page());
  }
  MatrixPage* matrix_page() const { return qobject_cast<MatrixPage*>(window->m_device_page); }
  // show_configure runs on every call, so the dialog is shown again before its pointer is read.
  ConnectionDialog* connection_dialog() {
    window->show_configure();
    return window->m_connection_dialog;
  }
  // A null button fails the test and ends this helper without clicking.
  static void click(QAbstractButton* button) {
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
  }
};

// Round trip through the parser, so the table's spacing has no effect on the comparison.
std::string literal_hex(const std::string& literal) { return to_hex(parse_hex(literal)); }

// Turns the twelve-byte address payload into hex text, so a changed payload shows up as a changed
// record string.
std::string bytes_text(const std::array<std::uint8_t, 12>& bytes) { return to_hex(Bytes(bytes.begin(), bytes.end())); }

// Built once, on first use, and shared by all three tests, which run its rows in order: two
// multiviewer settings actions, the connection dialog's address change, then the matrix action.
const std::vector<IrreversibleAction>& actions() {
  static const std::vector<IrreversibleAction> table = {
      {"set-default", kMultiviewerEntry,
       [](IrreversibleActions& t) {
         ASSERT_NE(t.settings_tab(), nullptr);
         // Away from the defaults, so that taking them would show.
         ASSERT_TRUE(click_list_item(t.settings_tab()->list(Set::kResolutionTypeListId), 3));
       },
       [](IrreversibleActions& t) { t.click(t.settings_tab()->default_button()); },
       "Restore the device's factory settings?\nIt goes back to all 16 windows, output 1080p60, audio meters and "
       "window labels on, resolution labels off.",
       "A5 6C 15 00 A1 01 01 00 00 00 00 00 00 00 00 00 38 00 01 02 AE",
       [](const MainWindow& w) {
         // Resolution and layout together show whether the defaults were taken; the list choice
         // made in prepare makes the value before the press differ from the defaults.
         const MultiviewerSettings& settings = w.multiviewer().m_settings;
         return "resolution " + std::to_string(settings.resolution_type) + ", layout " +
                std::to_string(settings.mode_type);
       }},
      {"set-ip", kMultiviewerEntry,
       [](IrreversibleActions& t) {
         // The same three addresses appear in the expected question, so editing them here means
         // editing the question as well.
         Set* set = t.settings_tab();
         ASSERT_NE(set, nullptr);
         set->address_field(Set::kAddressFieldId)->set_address_text("10.0.0.5");
         set->address_field(Set::kMaskFieldId)->set_address_text("255.0.0.0");
         set->address_field(Set::kGatewayFieldId)->set_address_text("10.0.0.1");
       },
       [](IrreversibleActions& t) { t.click(t.settings_tab()->set_address_button()); },
       "Change the device's address to 10.0.0.5 (mask 255.0.0.0, gateway 10.0.0.1)?\nThe panel reaches it there "
       "after the next scan.",
       "A5 6C 20 00 A1 01 01 00 00 00 00 00 00 00 00 00 05 0A 00 00 05 FF 00 00 00 0A 00 00 01 F2 02 AE",
       [](const MainWindow& w) { return bytes_text(w.m_set_address_payload); }},
      {"change-ip", kMultiviewerEntry,
       [](IrreversibleActions& t) {
         // Opens the dialog during preparation; the press calls connection_dialog again and finds
         // the button by kChangeIpId.
         ConnectionDialog* dialog = t.connection_dialog();
         ASSERT_NE(dialog, nullptr);
         find_control<Ipv4AddressEdit>(dialog, kDevIpFieldId)->set_address_text("192.168.7.201");
       },
       [](IrreversibleActions& t) { t.click(find_control<QPushButton>(t.connection_dialog(), kChangeIpId)); },
       "Change the device's address to 192.168.7.201?\nThe panel reaches it there after the next scan.",
       "A5 6C 20 00 A1 01 01 00 00 00 00 00 00 00 00 00 05 C0 A8 07 C9 00 00 00 00 00 00 00 00 11 04 AE",
       [](const MainWindow& w) { return bytes_text(w.m_set_address_payload); }},
      {"one-to-all", kMatrixEntry,
       [](IrreversibleActions& t) {
         ASSERT_NE(t.matrix_page(), nullptr);
         // Choosing input 3 first makes it the input that one-to-all routes, which is why the
         // question names input 3.
         t.click(t.matrix_page()->input_button(3));
       },
       [](IrreversibleActions& t) {
         // Looked up at press time from the page's current sub-page.
         auto* routing = qobject_cast<MatrixRoutingTab*>(t.matrix_page()->sub_page());
         ASSERT_NE(routing, nullptr);
         t.click(routing->action_button(MatrixRoutingTab::kOneToAll));
       },
       "Route input 3 to all 8 outputs?",
       "33 41 6C 6C 2E",  // 3All.
       [](const MainWindow& w) {
         // Joins each output's input number into one string; routes 1, 2, 3 would give "123".
         std::string routes;
         for (const std::uint8_t input : w.matrix().m_routes) routes += std::to_string(input);
         return routes;
       }},
  };
  return table;
}

// Each refusing answer must send nothing, ask exactly once with the expected text and leave the
// record unchanged; only after all three does Go have to send exactly one expected frame and
// change the record.
TEST_F(IrreversibleActions, OnlyTheGoKeySendsAndItSendsTheSameFrame) {
  start_panel();
  for (const IrreversibleAction& action : actions()) {
    SCOPED_TRACE(action.name);
    open(action);
    const std::string before = action.record(*window);
    for (const QuestionAnswer answer : {QuestionAnswer::Enter, QuestionAnswer::Escape, QuestionAnswer::Close}) {
      SCOPED_TRACE(static_cast<int>(answer));
      // Lives for one pass of the loop, so each answer covers only that pass's press.
      const AnswerQuestionsWith with(answer);
      EXPECT_EQ(press(action), std::vector<std::string>{});
      EXPECT_EQ(take_questions(), std::vector<std::string>{action.question});
      EXPECT_EQ(action.record(*window), before);
    }
    const AnswerQuestionsWith with(QuestionAnswer::Go);
    EXPECT_EQ(press(action), std::vector<std::string>{literal_hex(action.sent)});
    EXPECT_EQ(take_questions(), std::vector<std::string>{action.question});
    EXPECT_NE(action.record(*window), before);
  }
  // Checked once after all four actions: no operator message is raised by any refusal or any go.
  EXPECT_EQ(take_operator_messages(), std::vector<std::string>{});
}

TEST_F(IrreversibleActions, WithNoConfirmNothingIsAskedAndTheFrameLeavesAtOnce) {
  PanelOptions options;
  // With asking off, the Escape answerer set below would refuse any question, so a frame leaving
  // proves that no question was put.
  options.ask_before_irreversible = false;
  start_panel(options);
  for (const IrreversibleAction& action : actions()) {
    SCOPED_TRACE(action.name);
    open(action);
    const AnswerQuestionsWith with(QuestionAnswer::Escape);  // would refuse, were anything asked
    EXPECT_EQ(press(action), std::vector<std::string>{literal_hex(action.sent)});
    EXPECT_EQ(take_questions(), std::vector<std::string>{});
  }
}

// Each question as the operator sees it, in $VELA_RENDER_DIR for a person to
// read; skipped when it is not set.
TEST_F(IrreversibleActions, RendersEachQuestionForInspection) {
  const QString dir = qEnvironmentVariable("VELA_RENDER_DIR");
  // A test skipped here is reported as skipped rather than passed.
  if (dir.isEmpty()) GTEST_SKIP() << "VELA_RENDER_DIR is not set";
  ASSERT_TRUE(QDir().mkpath(dir));
  start_panel();
  QString file;
  // The new answerer shows, grabs and saves each box, then answers Escape; file is captured by
  // reference, so setting it before each press names that action's picture.
  const QuestionAnswerer recorder = set_question_answerer([&file](QMessageBox& box) {
    box.show();
    // Lets the shown box lay out and paint before it is grabbed.
    QCoreApplication::processEvents();
    EXPECT_TRUE(box.grab().save(file)) << file.toStdString();
    answer_question(box, QuestionAnswer::Escape);
  });
  for (const IrreversibleAction& action : actions()) {
    open(action);
    file = dir + QStringLiteral("/question-%1.png").arg(QString::fromLatin1(action.name));
    // Escape refuses, so rendering sends nothing.
    EXPECT_EQ(press(action), std::vector<std::string>{});
  }
  // Puts back the answerer that was in place before rendering.
  set_question_answerer(recorder);
}

}  // namespace
}  // namespace vela::test

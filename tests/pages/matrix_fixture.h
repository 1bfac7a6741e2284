#pragma once
// A matrix page against the simulated matrix: its keys pressed as an
// operator does, the texts and frames the simulator logged, and the
// device's own routing table and lock, read with the device's lock query.
#include <gtest/gtest.h>

#include <QTest>
#include <memory>
#include <string>
#include <vector>

#include "skin_button.h"
#include "device_page_fixture.h"
#include "device_types.h"
#include "matrix/matrix_routing_tab.h"
#include "matrix/matrix_connection_tab.h"
#include "matrix/matrix_page.h"
#include "matrix/matrix_route_overview.h"
#include "matrix/matrix_bitmaps.h"
#include "matrix_device_read.h"
#include "matrix_protocol.h"

namespace vela::test {

struct MatrixPageFixture : DevicePageFixture {
  using Action = MatrixRoutingTab::Action;
  std::unique_ptr<MatrixPage> page;

  // A simulated matrix at the device address; extra simulator arguments
  // (a serial matrix, say) after it.
  void start(const std::vector<std::string>& extra_arguments = {}) {
    start_device(device_type::kMatrix, "", extra_arguments);
  }

  void TearDown() override {
    page.reset();
    context.reset();
  }

  void open_page() {
    page.reset();
    page = std::make_unique<MatrixPage>(*context, nullptr);
    page->resize(1240, 580);
  }

  MatrixRoutingTab* function_page() const { return qobject_cast<MatrixRoutingTab*>(page->sub_page()); }
  MatrixConnectionTab* setting_page() const { return qobject_cast<MatrixConnectionTab*>(page->sub_page()); }

  void press_input(int n) { QTest::mouseClick(page->input_button(n), Qt::LeftButton); }
  void press_output(int j) { QTest::mouseClick(page->output_button(j), Qt::LeftButton); }
  void press(Action action) {
    ASSERT_NE(function_page(), nullptr) << "the CONTROL tab is not shown";
    QTest::mouseClick(function_page()->action_button(action), Qt::LeftButton);
  }
  // Input 3 routed to outputs 1 and 8 with APPLY, then ONE TO ONE: the
  // texts "3V1,8." and "All#.".
  void send_two_route_texts() {
    press_input(3);
    press_output(1);
    press_output(8);
    press(Action::kApply);
    press(Action::kOneToOne);
  }
  void choose_tab(int t) {
    QTest::mouseClick(page->tab_button(t), Qt::LeftButton);
    ASSERT_EQ(page->current_tab(), t);
  }

  // Pictures of a row of keys: 'G' green (chosen, or applied), 'o' outlined
  // (marked, not applied), '-' grey, '?' anything else.
  std::string row_pictures(bool outputs) const {
    std::string row;
    for (int n = 1; n <= matrix::kInputCount; ++n) {
      const int shown = (outputs ? page->output_button(n) : page->input_button(n))->shown_bitmap_id();
      row += shown == matrix_bitmap::digit_green(n)    ? 'G'
             : shown == matrix_bitmap::digit_marked(n) ? 'o'
             : shown == matrix_bitmap::digit_grey(n)   ? '-'
                                                       : '?';
    }
    return row;
  }
  std::string inputs() const { return row_pictures(false); }
  std::string outputs() const { return row_pictures(true); }
  // The routes as last sent, output 1 to 8: "4-----4-" for input 4 on
  // outputs 1 and 7, from what the overview shows.
  std::string overview() const {
    std::string row;
    for (int j = 1; j <= matrix::kOutputCount; ++j) {
      const QString shown = page->route_overview()->shown_route(j);
      row += shown == QStringLiteral("-") ? '-' : shown.startsWith(QStringLiteral("IN ")) ? shown.back().toLatin1() : '?';
    }
    return row;
  }

  // The texts the simulator received, in order.
  std::vector<std::string> texts() const {
    std::vector<std::string> found;
    for (const LogRecord& r : SimLog(sim->log_path()).records())
      if (r.is_text && r.carrier != "control") found.push_back(r.text);
    return found;
  }
  std::vector<LogRecord> wait_for_texts(std::size_t count) const {
    return SimLog(sim->log_path()).wait_for(count, [](const LogRecord& r) { return r.is_text; });
  }

  // What the device itself holds, asked the way the panel asks for its lock.
  using DeviceView = MatrixDeviceView;
  DeviceView device_view() const {
    return read_matrix_device(device_address(), context->m_link.udp_link().settings().device_port);
  }
};

}  // namespace vela::test

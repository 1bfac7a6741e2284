// The protocol trace names the matrix a route text went to, so the trace
// window's device filter keeps the texts with the matrix's frames, over the
// network and over the serial line alike.
#include <gtest/gtest.h>

#include "matrix_fixture.h"
#include "trace.h"
#include "trace_fields.h"
#include "trace_table_model.h"

namespace vela::test {
namespace {

struct Carrier {
  const char* name;
  bool serial;
};

struct MatrixTrace : MatrixPageFixture, ::testing::WithParamInterface<Carrier> {
  // What the trace window shows under `device_filter` of the records made
  // since `from`: the texts sent (frames left out), in order.
  static std::vector<std::string> texts_shown(std::uint64_t from, const QString& device_filter) {
    TraceTableModel model(nullptr);
    model.append(protocol_trace().since(from));
    model.set_filter(device_filter, {});
    std::vector<std::string> texts;
    for (int row = 0; row < model.rowCount(); ++row) {
      const TraceRecord& record = model.record_at(row);
      if (record.direction == TraceDirection::Sent && !record.header()) {
        texts.emplace_back(record.bytes.begin(), record.bytes.end());
      }
    }
    return texts;
  }
};

TEST_P(MatrixTrace, RouteTextsStayUnderTheirMatrixInTheDeviceFilter) {
  if (GetParam().serial) {
    start({"--serial", "type=0x81,id=1,name=Serial Matrix"});
    context->m_link.set_connection_mode(connection_mode::kSerial);
    ASSERT_TRUE(context->m_link.serial_port().open(sim->pty_path(), 115200));
  } else {
    start();
  }
  const std::uint64_t from = protocol_trace().next_sequence();
  open_page();
  send_two_route_texts();
  ASSERT_EQ(wait_for_texts(2).size(), 2u);

  const std::vector<std::string> sent{"3V1,8.", "All#."};
  EXPECT_EQ(texts_shown(from, QStringLiteral("81:01 matrix")), sent);
  EXPECT_TRUE(texts_shown(from, QStringLiteral("A1:01 multiviewer")).empty());

  // The saved line names the matrix too; a text has no command code.
  for (const TraceRecord& record : protocol_trace().since(from)) {
    if (record.direction != TraceDirection::Sent || record.header()) continue;
    EXPECT_EQ(trace_carrier_text(record.carrier), std::string(GetParam().name));
    const std::string line = trace_json_line(record);
    EXPECT_NE(line.find("\"device_type\":129,\"device_id\":1,\"code\":null"), std::string::npos) << line;
  }
}

INSTANTIATE_TEST_SUITE_P(Carriers, MatrixTrace, ::testing::Values(Carrier{"udp", false}, Carrier{"serial", true}),
                         [](const ::testing::TestParamInfo<Carrier>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vela::test

// A flood from one allowed client, valid actions and junk mixed, sent as
// fast as the server's socket takes them: the window keeps painting while
// the flood waits to be served, the devices get no more frames than the
// sender's rate lets through, every datagram is counted served or dropped,
// every one served is answered, and the server serves again afterwards.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QEvent>
#include <QTest>
#include <QTimer>
#include <functional>

#include "device_types.h"
#include "osc_client.h"
#include "osc_dispatch.h"
#include "osc_panel_studio.h"
#include "osc_wire.h"

namespace vela::test {
namespace {

constexpr std::size_t kFlood = 10'000;
// A round of datagrams the server's socket holds at once; the next round
// goes when every datagram of this one was served or dropped.
constexpr std::size_t kRound = 100;
constexpr std::size_t kRounds = kFlood / kRound;

// Counts the paint events a widget gets while `waiting` says datagrams are
// still waiting in the server's socket.
class PaintsDuringFlood : public QObject {
 public:
  PaintsDuringFlood(QWidget& widget, std::function<bool()> waiting) : m_waiting(std::move(waiting)) {
    widget.installEventFilter(this);
  }
  int count() const { return m_count; }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint && m_waiting()) ++m_count;
    return false;
  }

 private:
  std::function<bool()> m_waiting;
  int m_count = 0;
};

// Each valid action sends exactly one frame or text when it is done.
OscMessage valid_action(std::size_t k) {
  const auto n = static_cast<std::int32_t>(k);
  switch (k % 6) {
    case 0:
      return {"/vela/switcher/Mixer/program", {1 + n % 8}};
    case 1:
      return {"/vela/switcher/Mixer/preview", {1 + (n + 3) % 8}};
    case 2:
      return {"/vela/switcher/Mixer/lever", {static_cast<float>(n % 100) / 100.0F}};
    case 3:
      return {"/vela/matrix/Router/route", {1 + n % 8, 1, 2}};
    case 4:
      return {"/vela/multiviewer/Gallery/layout", {9}};
    default:
      return {"/vela/multiviewer/Gallery/label", {1 + n % 16, "CAM " + std::to_string(n)}};
  }
}

std::vector<std::uint8_t> junk(std::size_t k) {
  switch (k % 6) {
    case 0: {
      const std::string text = "not osc at all";
      return {text.begin(), text.end()};
    }
    case 1:
      return encode_osc({"/vela/switcher/Mixer/warp", {}});
    case 2:
      return encode_osc({"/vela/switcher/Mixer/program", {std::string("3")}});
    case 3:
      return encode_osc({"/vela/switcher/Mixer/lever", {2.0F}});
    case 4:
      return encode_osc({"/vela/multiviewer/Studio/layout", {9}});
    default: {
      std::vector<std::uint8_t> torn = encode_osc({"/vela/matrix/Router/route", {3, 1, 4, 8}});
      torn.resize(torn.size() - 3);
      return torn;
    }
  }
}

std::vector<std::vector<std::uint8_t>> flood_datagrams() {
  std::vector<std::vector<std::uint8_t>> datagrams;
  for (std::size_t i = 0; i < kFlood; ++i)
    datagrams.push_back(i % 2 == 0 ? encode_osc(valid_action(i / 2)) : junk(i / 2));
  return datagrams;
}

class OscFloodTest : public ::testing::Test, public OscPanelStudio {
 protected:
  void SetUp() override {
    start_panel({{device_type::kSwitcher, "Mixer"},
                 {device_type::kMatrix, "Router"},
                 {device_type::kMultiviewer16, "Gallery"}});
  }
  void TearDown() override { stop_panel(); }

  std::size_t frames_logged() const { return logged_by({"Mixer", "Router", "Gallery"}).size(); }
  std::uint64_t accounted() const { return server->served() + server->dropped(); }
};

TEST_F(OscFloodTest, TheWindowPaintsTheDevicesGetTheRateAndEveryDatagramIsAccountedFor) {
  window->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  const std::vector<std::vector<std::uint8_t>> datagrams = flood_datagrams();
  OscClient client(port);
  std::uint64_t sent = 0;
  // The window asks to be painted at every turn of the loop, as a page
  // whose pictures move would.
  QTimer repaint;
  QObject::connect(&repaint, &QTimer::timeout, window.get(), [&] { window->update(); });
  repaint.start(0);
  const PaintsDuringFlood paints(*window, [&] { return accounted() < sent; });

  std::vector<OscMessage> answers;
  QElapsedTimer flood;
  flood.start();
  while (sent < kFlood) {
    for (const std::uint64_t end = sent + kRound; sent < end; ++sent) {
      client.send_bytes(datagrams[sent].data(), datagrams[sent].size());
    }
    QElapsedTimer round;
    round.start();
    while (accounted() < sent && round.elapsed() < 30'000) {
      QCoreApplication::processEvents();
      for (OscMessage& answer : client.answers_waiting()) answers.push_back(std::move(answer));
    }
    ASSERT_EQ(accounted(), sent) << "datagrams neither served nor dropped";
  }
  const double seconds = static_cast<double>(flood.nsecsElapsed()) / 1e9;
  repaint.stop();
  for (OscMessage& answer : client.answers_waiting()) answers.push_back(std::move(answer));

  EXPECT_GE(paints.count(), static_cast<int>(2 * kRounds))
      << "the window painted " << paints.count() << " times while " << kRounds << " rounds were served";

  // The bucket: full at the start, refilled at the sender's rate since.
  const double admitted_at_most = OscServer::kBurst + OscServer::kMessagesPerSecond * seconds;
  EXPECT_LE(static_cast<double>(server->served()), admitted_at_most);
  EXPECT_GE(server->served(), static_cast<std::uint64_t>(OscServer::kBurst));
  EXPECT_EQ(answers.size(), server->served()) << "a served message went unanswered";

  const auto done = static_cast<std::size_t>(
      std::count_if(answers.begin(), answers.end(), [](const OscMessage& m) { return m.address == kOscOkAddress; }));
  ASSERT_GT(done, 0u);
  SimLog(sim->log_path()).wait_for(done, [](const LogRecord& r) { return r.carrier == "udp"; });
  QTest::qWait(200);  // anything sent beyond the answered actions shows by now
  EXPECT_EQ(frames_logged(), done) << "one frame per action done";
  EXPECT_LE(static_cast<double>(frames_logged()), admitted_at_most);

  // Once the bucket refilled a little, the same client is served again.
  QTest::qWait(50);
  EXPECT_EQ(client.ask({"/vela/switcher/Mixer/cut", {}}), (OscMessage{kOscOkAddress, {"/vela/switcher/Mixer/cut"}}));
}

}  // namespace
}  // namespace vela::test

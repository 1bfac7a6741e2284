// What the listeners of a thread hear of the link's reply windows: what is
// waited for, how much of the window is left while waiting, and how it ended.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "network_search.h"
#include "reply_window.h"
#include "device_entries.h"
#include "simulated_lan.h"
#include "udp_exchange.h"

namespace vela {
namespace {

using test::SimulatedLan;

// Keeps every report the listener gets: each opened window whole, the remaining time and found
// count of each wait report, and a copy of the purpose, outcome, elapsed time and found count from
// each closing report, so the tests can check them after the window has ended.
struct WindowLog : ReplyWindowListener {
  struct Closed {
    std::string purpose;
    ReplyWindowOutcome outcome;
    int elapsed_ms;
    std::size_t found;
  };
  std::vector<ReplyWindow> opened;
  std::vector<int> remaining;
  std::vector<std::size_t> found_while_waiting;
  std::vector<Closed> closed;
  // Called on the waiting thread after each report of the wait.
  std::function<void()> on_waiting;

  void window_opened(const ReplyWindow& window) override { opened.push_back(window); }
  // Both vectors grow together, so entry i of each belongs to the same report. on_waiting runs
  // after the push, so remaining.size() inside the hook counts the reports so far, this one
  // included.
  void window_waiting(const ReplyWindow& window, int remaining_ms) override {
    remaining.push_back(remaining_ms);
    found_while_waiting.push_back(window.found);
    if (on_waiting) on_waiting();
  }
  void window_closed(const ReplyWindow& window, ReplyWindowOutcome outcome, int elapsed_ms) override {
    closed.push_back({window.purpose, outcome, elapsed_ms, window.found});
  }
};

// ask points the session at one device entry (type 0xA1, id 1, at device_address(0)) and runs a
// single UDP exchange with the search code, the given window and the purpose "state read". It
// returns the accepted reply, or nothing.
struct ReplyWindows : SimulatedLan {
  WindowLog log;

  std::optional<Bytes> ask(LinkSession& session, int window_ms) {
    session.use_single_device(test::device_entry(0xA1, 1, device_address(0)));
    UdpExchangeOptions options;
    options.code = code::kSearch;
    options.window_ms = window_ms;
    options.purpose = "state read";
    return exchange_udp(session.udp_link(), session.current_device(), session.build_request(1, code::kSearch), options);
  }
};

// The device is the test's own socket, which answers only when told: the
// wait's reports do not depend on how fast the machine is.
TEST_F(ReplyWindows, AnExchangeIsAnnouncedWithItsDeviceAndEndsAsItsReplyDid) {
  // With 2, the device answers from inside the second wait report, so the window should close
  // Replied after exactly two reports. With 0 there is no hook, so the whole 400 ms window passes
  // and it closes NothingAccepted.
  const struct {
    int answer_after_reports;  // 0: never answers
    ReplyWindowOutcome outcome;
  } cases[] = {{2, ReplyWindowOutcome::Replied}, {0, ReplyWindowOutcome::NothingAccepted}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answer_after_reports);
    // The log is cleared for each case and the listening registration is made again inside the
    // loop, so no count carries over from one case to the next.
    log = {};
    // The device port is chosen free on all of the range's addresses, so the test's own socket can
    // bind it at device_address(0) before the session starts.
    settings.device_port = test::free_udp_port(range.addresses(test::LoopbackRange::kSize));
    settings.local_port = test::free_udp_port();
    test::UdpPeer device(device_address(0), settings.device_port);
    if (c.answer_after_reports > 0) {
      log.on_waiting = [&] {
        // The hook runs on every report but acts only on the one whose count equals
        // answer_after_reports. With 2 it does nothing on the first report; on the second it takes
        // the request and echoes it back.
        if (log.remaining.size() != static_cast<std::size_t>(c.answer_after_reports)) return;
        // A failed ASSERT here leaves only the lambda, not the test; the missing reply then fails
        // the checks after ask returns.
        const auto request = device.receive(std::chrono::milliseconds(1000));
        ASSERT_TRUE(request.has_value()) << "the request reached the device";
        device.send_to(request->addr, request->port, request->bytes);  // same code: passes the rule
      };
    }
    // The log hears the windows of this thread for as long as this object lives; the test on other
    // threads shows a thread that did not register hears nothing.
    const ReplyWindowListening listening(log);
    LinkSession session(settings);
    const auto reply = ask(session, 400);
    EXPECT_EQ(reply.has_value(), c.outcome == ReplyWindowOutcome::Replied);
    ASSERT_EQ(log.opened.size(), 1u);
    EXPECT_STREQ(log.opened[0].purpose, "state read");
    EXPECT_EQ(log.opened[0].kind, ReplyWindowKind::UdpReply);
    EXPECT_EQ(log.opened[0].device.address_text(), device_address(0));
    EXPECT_EQ(log.opened[0].device.type, 0xA1);
    EXPECT_EQ(log.opened[0].code, code::kSearch);
    EXPECT_EQ(log.opened[0].window_ms, 400);
    ASSERT_EQ(log.closed.size(), 1u);
    EXPECT_EQ(log.closed[0].outcome, c.outcome);
    // The wait is reported while it lasts, counting down.
    ASSERT_GE(log.remaining.size(), c.outcome == ReplyWindowOutcome::Replied ? 2u : 1u);
    // is_sorted over the reversed range means no report shows more time left than the one before
    // it, so the remaining time never goes up.
    EXPECT_TRUE(std::is_sorted(log.remaining.rbegin(), log.remaining.rend()));
    EXPECT_LE(log.remaining.front(), 400);
    if (c.outcome == ReplyWindowOutcome::Replied) {
      EXPECT_EQ(log.remaining.size(), 2u) << "the wait ends with the answer";
    } else {
      EXPECT_GE(log.closed[0].elapsed_ms, 400) << "a silent device is waited for the whole window";
    }
  }
}

TEST_F(ReplyWindows, ASearchReportsEveryDeviceAsItIsFound) {
  // Two devices carry delay fields, so their answers come at different times during the search's
  // 800 window, not all at once.
  start({"type=0xA1,id=1,name=One", "type=0xA4,id=2,name=Two,delay=200", "type=0x81,id=3,name=Three,delay=400"});
  const ReplyWindowListening listening(log);
  UdpLink link(settings);
  std::vector<DiscoveredDevice> found;
  ASSERT_EQ(network_search(link, found, 800), SearchStatus::Finished);
  link.close();
  ASSERT_EQ(log.opened.size(), 1u);
  EXPECT_EQ(log.opened[0].kind, ReplyWindowKind::NetworkSearch);
  EXPECT_STREQ(log.opened[0].purpose, "search");
  ASSERT_EQ(log.closed.size(), 1u);
  EXPECT_EQ(log.closed[0].found, 3u);
  // For each count from 1 to 3, some wait report saw it, so the found count grows while the window
  // is open, not only at its close.
  for (std::size_t n = 1; n <= 3; ++n) {
    EXPECT_NE(std::find(log.found_while_waiting.begin(), log.found_while_waiting.end(), n),
              log.found_while_waiting.end())
        << n << " found is reported before the window ends";
  }
}

TEST_F(ReplyWindows, ASearchWithoutASocketOpensNoWindow) {
  start({"type=0xA1,id=1,name=One"});
  // The holder binds the local port first, so the link cannot open its socket. The search then
  // returns SocketFailed before any window is opened or closed.
  test::UdpPeer holder("0.0.0.0", settings.local_port);  // another program holds the local port
  const ReplyWindowListening listening(log);
  UdpLink link(settings);
  std::vector<DiscoveredDevice> found;
  ASSERT_EQ(network_search(link, found), SearchStatus::SocketFailed);
  EXPECT_TRUE(log.opened.empty());
  EXPECT_TRUE(log.closed.empty());
}

// The device is silent, so the other thread's exchange waits out its whole 100 ms window. The
// listener registered here, on the main thread, must still hear nothing of it.
TEST_F(ReplyWindows, OnlyTheWaitingThreadsListenersHear) {
  start({"type=0xA1,id=1,name=Plain,silent"});
  const ReplyWindowListening listening(log);
  std::thread other([this] {
    LinkSession session(settings);
    ask(session, 100);
  });
  other.join();
  EXPECT_TRUE(log.opened.empty());
  EXPECT_TRUE(log.remaining.empty());
  EXPECT_TRUE(log.closed.empty());
}

// Only the outermost window is announced: the inner one's open and Replied close reach no
// listener. The outer one is never closed by a call, so it ends NothingAccepted when it goes out
// of scope.
TEST(ReplyWindow, AWindowInsideAnotherIsNotAnnouncedAndAnUnclosedOneEndsEmpty) {
  WindowLog log;
  const ReplyWindowListening listening(log);
  const Bytes request = build_frame(1, 0xA5, 7, 0x42);
  {
    OpenReplyWindow outer(ReplyWindowKind::UdpReply, "camera name", request, 500);
    {
      OpenReplyWindow inner(ReplyWindowKind::UdpReply, "status poll", request, 500);
      inner.close(ReplyWindowOutcome::Replied);
    }
    // The outer window still counts as waiting after the inner one closed; once it goes out of
    // scope, the check below turns false.
    EXPECT_TRUE(waiting_in_listened_window());
  }
  EXPECT_FALSE(waiting_in_listened_window());
  ASSERT_EQ(log.opened.size(), 1u);
  // The opened report takes its device id (7) and code (0x42) from the request frame's header.
  EXPECT_EQ(log.opened[0].device.id, 7);
  EXPECT_EQ(log.opened[0].code, 0x42);
  ASSERT_EQ(log.closed.size(), 1u);
  EXPECT_EQ(log.closed[0].purpose, "camera name");
  EXPECT_EQ(log.closed[0].outcome, ReplyWindowOutcome::NothingAccepted);
}

}  // namespace
}  // namespace vela

namespace vela {
namespace {

// A reply read before it counts: the close waits for the verdict, and a
// refusal is told as such, with the answer's status, never as Replied.
TEST(ReplyVerdict, AReplyThatSaysNoIsToldRefusedAndNothingElse) {
  // A refusal with status 1 is told as Refused. An acceptance is told as Replied. If no verdict is
  // given, the held close is told as Replied when the verdict object goes out of scope.
  const struct {
    const char* name;
    std::optional<std::uint8_t> refusal;  // nothing: accepted
    bool give_verdict;
    ReplyWindowOutcome told;
  } cases[] = {
      {"refused", 1, true, ReplyWindowOutcome::Refused},
      {"accepted", std::nullopt, true, ReplyWindowOutcome::Replied},
      {"no verdict given", std::nullopt, false, ReplyWindowOutcome::Replied},
  };
  const Bytes request = build_frame(1, 0xA5, 7, 0xA6);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WindowLog log;
    const ReplyWindowListening listening(log);
    {
      // While this verdict object lives, a window that closed Replied holds back its closing
      // report until the reply has been judged.
      ReplyVerdict verdict;
      {
        OpenReplyWindow window(ReplyWindowKind::UdpReply, "camera name", request, 500);
        window.close(ReplyWindowOutcome::Replied);
      }
      EXPECT_TRUE(log.closed.empty()) << "told before the reply was read";
      EXPECT_FALSE(waiting_in_listened_window());
      if (c.give_verdict) {
        if (c.refusal) {
          verdict.refused(*c.refusal);
        } else {
          verdict.accepted();
        }
      }
    }
    // Exactly one closing report arrives, once the verdict is given or its scope ends, whichever
    // comes first.
    ASSERT_EQ(log.closed.size(), 1u);
    EXPECT_EQ(log.closed[0].purpose, "camera name");
    EXPECT_EQ(log.closed[0].outcome, c.told);
  }
}

// A window that ran out is told at once, verdict or not: there was no reply
// to judge.
TEST(ReplyVerdict, AWindowThatRanOutIsToldAtOnceAndOnlyOnce) {
  WindowLog log;
  const ReplyWindowListening listening(log);
  ReplyVerdict verdict;
  {
    // Destroyed without a close, the window ran out: it is told NothingAccepted at once, and the
    // later refused(1) finds nothing left to judge.
    OpenReplyWindow window(ReplyWindowKind::UdpReply, "camera name", build_frame(1, 0xA5, 7, 0xA6), 500);
  }
  ASSERT_EQ(log.closed.size(), 1u);
  EXPECT_EQ(log.closed[0].outcome, ReplyWindowOutcome::NothingAccepted);
  verdict.refused(1);
  EXPECT_EQ(log.closed.size(), 1u);
}

// Notes only the status carried by Refused closes, so the test can check that the answer's status
// reaches the listener.
struct RefusalLog : ReplyWindowListener {
  std::vector<int> statuses;
  void window_closed(const ReplyWindow& window, ReplyWindowOutcome outcome, int) override {
    if (outcome == ReplyWindowOutcome::Refused) statuses.push_back(window.refusal_status);
  }
};

TEST(ReplyVerdict, TheRefusalCarriesTheAnswersStatus) {
  RefusalLog log;
  const ReplyWindowListening listening(log);
  ReplyVerdict verdict;
  // The temporary window opens and closes Replied at once; the close stays held until refused(3)
  // passes on status 3.
  OpenReplyWindow(ReplyWindowKind::UdpReply, "camera name", build_frame(1, 0xA5, 7, 0xA6), 500)
      .close(ReplyWindowOutcome::Replied);
  verdict.refused(3);
  EXPECT_EQ(log.statuses, std::vector<int>{3});
}

// Windows opened while a PanelStartedWaits lives are marked as not started by the operator; the
// one opened after its scope ends is marked as started by the operator.
TEST(PanelStartedWaits, WindowsOpenedMeanwhileAreThePanelsOwn) {
  WindowLog log;
  const ReplyWindowListening listening(log);
  const Bytes request = build_frame(1, 0xA1, 1, 0x51);
  {
    const PanelStartedWaits own;
    OpenReplyWindow(ReplyWindowKind::UdpReply, "status poll", request, 1000).close(ReplyWindowOutcome::Replied);
  }
  OpenReplyWindow(ReplyWindowKind::UdpReply, "state read", request, 200).close(ReplyWindowOutcome::Replied);
  ASSERT_EQ(log.opened.size(), 2u);
  EXPECT_FALSE(log.opened[0].started_by_operator);
  EXPECT_TRUE(log.opened[1].started_by_operator);
}

}  // namespace
}  // namespace vela

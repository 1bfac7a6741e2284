// Where a record's parts came from: a decoded reply confirms them, a reply
// that cannot be decoded leaves them as they were, and the texts the pages
// show for each origin.
#include <gtest/gtest.h>

#include "multiviewer_protocol.h"
#include "device_types.h"
#include "provenance.h"
#include "rk2207_protocol.h"

namespace vela {
namespace {

// A fresh origin is not known; mark_sent makes it known but unconfirmed, confirm stamps a time,
// and forget returns it to the start.
TEST(Provenance, EachOriginHasItsText) {
  Provenance origin;
  EXPECT_FALSE(origin.known());
  EXPECT_EQ(origin.describe(), "not known");
  origin.mark_sent();
  EXPECT_TRUE(origin.known());
  EXPECT_EQ(origin.describe(), "sent, not read back");
  origin.confirm();
  EXPECT_EQ(origin.origin(), Origin::Confirmed);
  const std::string text = origin.describe();
  // Only the shape of the confirmed text is checked, since the time in it comes from the clock:
  // "confirmed " followed by hh:mm:ss, with the first colon at index 12.
  ASSERT_EQ(text.size(), std::string("confirmed 14:02:07").size()) << text;
  EXPECT_EQ(text.substr(0, 10), "confirmed ");
  EXPECT_EQ(text[12], ':');
  origin.forget();
  EXPECT_EQ(origin.describe(), "not known");
  EXPECT_FALSE(origin.unanswered());
}

// Not known for want of an answer is told apart from never asked, until
// anything else is learnt of the part.
TEST(Provenance, AnUnansweredAskIsNotKnownAndSaysWhy) {
  Provenance origin;
  // Confirming first shows that an unanswered ask overrides an earlier confirmation, not only a
  // part never asked.
  origin.confirm();
  origin.went_unanswered();
  EXPECT_FALSE(origin.known());
  EXPECT_TRUE(origin.unanswered());
  EXPECT_EQ(origin.describe(), "no answer");
  const struct {
    const char* name;
    void (Provenance::*step)();
  } next[] = {{"forgotten", &Provenance::forget}, {"sent", &Provenance::mark_sent}};
  for (const auto& n : next) {
    SCOPED_TRACE(n.name);
    // Each step runs on a copy, so origin stays unanswered for the next case and for the confirm
    // below.
    Provenance after = origin;
    (after.*n.step)();
    EXPECT_FALSE(after.unanswered());
  }
  origin.confirm();
  EXPECT_FALSE(origin.unanswered());
}

TEST(Provenance, OnlyAWholeDecodedReplyConfirms) {
  rk2207::StateReply reply;
  reply.show_mode = 5;
  const Bytes whole =
      build_frame(frame::kLinkUdp, device_type::kRk2207, 1, rk2207::code::kState, rk2207::state_reply_payload(reply));
  Rk2207State record;
  // Dropping only the last byte of an otherwise whole frame makes decoding fail, and the record's
  // origin must stay untouched.
  ASSERT_FALSE(rk2207::decode_state_reply(ByteView(whole.data(), whole.size() - 1), record));
  EXPECT_FALSE(record.reported_origin.known()) << "a short reply confirms nothing";
  // The whole frame decodes, returns the show mode set above (5) and confirms the record.
  ASSERT_EQ(rk2207::decode_state_reply(whole, record), 5);
  EXPECT_EQ(record.reported_origin.origin(), Origin::Confirmed);

  MultiviewerState state;
  const Bytes state_reply = build_frame(frame::kLinkUdp, device_type::kMultiviewer16, 1, code::kMultiviewerState,
                                        multiviewer::state_reply_payload({}));
  // Only the first 40 bytes of the reply are offered; the failed decode confirms neither settings
  // nor status.
  ASSERT_FALSE(multiviewer::decode_state_reply(ByteView(state_reply.data(), 40), state,
                                               multiviewer::DecodeStatus::Take, multiviewer::DecodeDiagnostics::Off));
  EXPECT_FALSE(state.settings_origin.known());
  // With DecodeStatus::Skip the settings are confirmed but the status origin is left as it was, so
  // it becomes known only after the Take decode that follows.
  ASSERT_TRUE(multiviewer::decode_state_reply(state_reply, state, multiviewer::DecodeStatus::Skip,
                                              multiviewer::DecodeDiagnostics::Off));
  EXPECT_TRUE(state.settings_origin.known());
  EXPECT_FALSE(state.status_origin.known()) << "a reply whose status is skipped does not confirm the status";
  ASSERT_TRUE(multiviewer::decode_state_reply(state_reply, state, multiviewer::DecodeStatus::Take,
                                              multiviewer::DecodeDiagnostics::Off));
  EXPECT_TRUE(state.status_origin.known());
}

}  // namespace
}  // namespace vela

#pragma once
// Where a part of a device record came from: read back from the device
// (and when), sent by this panel and never read back, or not known (never
// read, or the last read failed). Views draw a part that is not known as
// not known, never as the start value or another device's leftover.
#include <chrono>
#include <string>

namespace vela {

enum class Origin { NotKnown, Sent, Confirmed };

class Provenance {
 public:
  using Clock = std::chrono::system_clock;

  Origin origin() const { return m_origin; }
  bool known() const { return m_origin != Origin::NotKnown; }
  // When the device last confirmed it; meaningful only while Confirmed.
  Clock::time_point confirmed_at() const { return m_confirmed_at; }

  // Not known because the device was asked and did not answer, as opposed
  // to never asked: what the record holds then is no report of the device.
  bool unanswered() const { return m_unanswered; }

  void confirm(Clock::time_point at = Clock::now()) {
    m_origin = Origin::Confirmed;
    m_confirmed_at = at;
    m_unanswered = false;
  }
  void mark_sent() {
    m_origin = Origin::Sent;
    m_unanswered = false;
  }
  void forget() {
    m_origin = Origin::NotKnown;
    m_unanswered = false;
  }
  void went_unanswered() {
    m_origin = Origin::NotKnown;
    m_unanswered = true;
  }

  // "confirmed 14:02:07" (local time), "sent, not read back", "not known",
  // "no answer".
  std::string describe() const;

 private:
  Origin m_origin = Origin::NotKnown;
  bool m_unanswered = false;
  Clock::time_point m_confirmed_at{};
};

}  // namespace vela

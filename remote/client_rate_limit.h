#pragma once
// A flood guard for the remote control: each client (address and port) has
// a bucket of messages that refills at a steady rate; a message finding its
// client's bucket empty is dropped unanswered.
#include <chrono>
#include <cstdint>
#include <unordered_map>

namespace vela {

class ClientRateLimit {
 public:
  using Clock = std::chrono::steady_clock;

  // `per_second` messages a second on average, `burst` at once.
  ClientRateLimit(double per_second, double burst) : m_per_second(per_second), m_burst(burst) {}

  // Whether a message from `client` arriving at `now` may be served.
  bool admit(std::uint64_t client, Clock::time_point now);

 private:
  struct Bucket {
    double messages;
    Clock::time_point refilled;
  };
  double m_per_second;
  double m_burst;
  std::unordered_map<std::uint64_t, Bucket> m_buckets;
};

}  // namespace vela

/*
 * Keeps a token bucket per client: each admit refills that client's bucket by the elapsed time
 * times the rate, capped at the burst, then spends one message if a whole one is there.
 */
#include "client_rate_limit.h"

#include <algorithm>

namespace vela {
namespace {

// Many clients at once: the full buckets (idle clients) are forgotten.
constexpr std::size_t kClientsKept = 256;

}  // namespace

bool ClientRateLimit::admit(std::uint64_t client, Clock::time_point now) {
  if (m_buckets.size() >= kClientsKept && !m_buckets.contains(client)) {
    std::erase_if(m_buckets, [&](const auto& kept) {
      const double idle = std::chrono::duration<double>(now - kept.second.refilled).count();
      return kept.second.messages + idle * m_per_second >= m_burst;
    });
  }
  auto [at, made] = m_buckets.try_emplace(client, Bucket{m_burst, now});
  Bucket& bucket = at->second;
  if (!made) {
    const double elapsed = std::chrono::duration<double>(now - bucket.refilled).count();
    // max(0.0) keeps an earlier `now` from draining the bucket; for example, at rate 2 a 0.25 s
    // gap adds 0.5.
    bucket.messages = std::min(m_burst, bucket.messages + std::max(0.0, elapsed) * m_per_second);
    bucket.refilled = now;
  }
  if (bucket.messages < 1.0) return false;
  bucket.messages -= 1.0;
  return true;
}

}  // namespace vela

/*
 * Parses the transition duration text, rewrites it into its normal form and derives Auto's step
 * period from it.
 */
#include "lever_rules.h"

#include <algorithm>
#include <cstdio>

namespace vela::lever {
namespace {

constexpr long long kLargest = 10'000'000;  // keeps every sum inside an int

// The leading signed decimal number of `text` (0 when there is none); the
// text after it is left in `text`.
long long take_number(std::string_view& text) {
  // take_number skips spaces, reads one sign, then reads digits, capping at kLargest after each
  // one. For "  -12x" it returns -12 and leaves "x".
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  long long n = 0;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
    n = std::min(kLargest, n * 10 + (text[i] - '0'));
    ++i;
  }
  text.remove_prefix(i);
  return negative ? -n : n;
}

}  // namespace

bool is_duration_text(std::string_view text) {
  const auto digits = [](std::string_view part, std::size_t most) {
    return part.size() <= most && std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; });
  };
  const std::size_t colon = text.find(':');
  // Without a colon, up to four digits pass ("1234" does, "12345" does not). With a colon, up to
  // two digits pass on each side, so "", "2:" and ":5" all pass.
  if (colon == std::string_view::npos) return digits(text, 4);
  return digits(text.substr(0, colon), 2) && digits(text.substr(colon + 1), 2);
}

namespace {

int within_limits(long long ms) { return static_cast<int>(std::clamp<long long>(ms, 0, kLongestDurationMs)); }

}  // namespace

int duration_ms(std::string_view text) {
  const long long seconds = take_number(text);
  long long hundredths = 0;
  // "5:3" gives 5 s and 3 hundredths, 5030 ms; "5" alone gives 5000 ms.
  if (!text.empty() && text.front() == ':') {
    text.remove_prefix(1);
    hundredths = take_number(text);
  }
  return within_limits(seconds * 1000 + hundredths * 10);
}

std::string normalised_duration(std::string_view text) {
  std::string_view rest = text;
  const long long first = take_number(rest);
  // A number with no colon after it is read as hundredths, so "250" becomes 2500 ms and then
  // "02:50".
  const bool bare = rest.empty() || rest.front() != ':';
  // The one-second floor turns "50" (500 ms) into "01:00", and the clamp makes "99:99" the largest
  // result.
  const int ms = std::max(bare ? within_limits(first * 10) : duration_ms(text), 1000);
  char out[32];
  std::snprintf(out, sizeof out, "%02d:%02d", ms / 1000, ms % 1000 / 10);
  return out;
}

// A 5000 ms duration gives a 39 ms period. Any duration under 128 ms would give 0, which is raised
// to 1.
int auto_period_ms(int duration_ms) { return std::max(1, duration_ms / kAutoSteps); }

}  // namespace vela::lever

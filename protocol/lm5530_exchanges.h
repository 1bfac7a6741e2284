#pragma once
// The LM5530's one exchange with its device: the show-mode set, over the
// carrier of the connection mode, never answered.
#include <cstdint>

namespace vela {

class LinkSession;

namespace lm5530_exchanges {

// Sends show mode `mode` to the current device and writes the link line
// ("net", or "com" for a frame that left on the serial line). True when the
// frame left.
bool send_show_mode(LinkSession& link, std::uint8_t mode);

}  // namespace lm5530_exchanges
}  // namespace vela

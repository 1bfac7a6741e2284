#pragma once
// OSC messages to and from datagrams, through liblo's own (de)serialisation.
#include <cstdint>
#include <optional>
#include <vector>

#include "osc_message.h"

namespace vela {

// The message a datagram holds; nothing for a datagram that is not one
// whole OSC message (a bundle, a torn or malformed message).
std::optional<OscMessage> decode_osc(const std::uint8_t* data, std::size_t size);

// The datagram of `message`. An OscOtherArgument cannot be written and is
// left out.
std::vector<std::uint8_t> encode_osc(const OscMessage& message);

}  // namespace vela

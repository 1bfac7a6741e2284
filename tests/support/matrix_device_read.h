#pragma once
// What a simulated matrix itself holds, asked the way the panel asks for
// its button lock: the lock reply carries the device's routing table too.
// For test programs that link the protocol library.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "device_types.h"
#include "matrix_protocol.h"
#include "udp_peer.h"

namespace vela::test {

struct MatrixDeviceView {
  std::uint8_t lock = 0;
  MatrixRoutes routes{};
};

inline MatrixDeviceView read_matrix_device(const std::string& address, std::uint16_t device_port,
                                           std::uint8_t id = 1) {
  UdpPeer peer;
  peer.send_to(address, device_port, build_frame(frame::kLinkUdp, device_type::kMatrix, id, matrix::code::kLockQuery));
  const auto reply = peer.receive(std::chrono::seconds(5));
  if (!reply) {
    ADD_FAILURE() << "the simulated matrix at " << address << " did not answer its lock query";
    return {};
  }
  return {matrix::read_lock_reply(reply->bytes).value_or(0xEE),
          matrix::read_reply_routes(reply->bytes).value_or(MatrixRoutes{})};
}

}  // namespace vela::test

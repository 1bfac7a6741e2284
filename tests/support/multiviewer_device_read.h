#pragma once
// What a simulated multiviewer holds, read the way the panel reads it: its
// state read into a fresh record over a link of its own. For test programs
// that link the protocol library.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "device_entries.h"
#include "link_session.h"
#include "loopback.h"
#include "multiviewer_exchanges.h"
#include "record_changes.h"

namespace vela::test {

inline MultiviewerState read_multiviewer_device(std::uint8_t type, const std::string& address,
                                                std::uint16_t device_port, const std::string& broadcast) {
  LinkSettings settings;
  settings.device_port = device_port;
  settings.local_port = free_udp_port();
  settings.broadcast = broadcast;
  LinkSession link(settings);
  link.use_single_device(device_entry(type, 1, address));
  MultiviewerState state;
  RecordChanges changes;
  multiviewer_exchanges::read_state(link, state, changes);
  if (state.settings_origin.origin() != Origin::Confirmed)
    ADD_FAILURE() << "the simulated multiviewer at " << address << " did not answer its state read";
  return state;
}

// The settings block byte for byte, for comparisons that show where two differ.
inline std::vector<std::uint8_t> settings_bytes(const MultiviewerSettings& settings) {
  std::vector<std::uint8_t> bytes(sizeof settings);
  std::memcpy(bytes.data(), &settings, sizeof settings);
  return bytes;
}

}  // namespace vela::test

/*
 * Keeps a fixed-size table of found devices, how many of them are counted and which one is chosen
 * (-1 for none), and sends commands to the chosen device. Searches and single-device setups fill
 * the table, and `current_device` reads the selection back. `build_request` stamps the chosen
 * device's type and id into each frame. `send_command` picks UDP or the serial port from the
 * connection mode. Slot 0 doubles as the serial device: the serial search and the scanner write it
 * directly.
 */
#include "link_session.h"

#include <thread>

#include "diagnostics.h"

namespace vela {

// In network mode, an index past the counted devices becomes none. In other modes, any slot of the
// table may be chosen even when nothing is counted. Anything below -1 or beyond the table is none.
// Example: network mode with 3 devices found, choose_device(5) gives -1.
void LinkSession::choose_device(int index) {
  const bool network = m_connection_mode == vela::connection_mode::kNetwork;
  if (index >= 0 && network && index >= m_device_count) index = -1;
  if (index < -1 || index >= static_cast<int>(kDeviceTableSize)) index = -1;
  m_device_index = static_cast<std::int8_t>(index);
}

// With `Clear`, the entries are also zeroed. With any other value they stay in place, uncounted,
// and the next `add_found_device` overwrites them from slot 0.
void LinkSession::forget_devices(DeviceTableEntries entries) {
  m_device_index = -1;
  if (entries == DeviceTableEntries::Clear) m_devices = {};
  m_device_count = 0;
}

// Once the table is full, the entry is dropped and false returned; the selection is left as it is.
bool LinkSession::add_found_device(const DeviceEntry& entry) {
  if (m_device_count >= kDeviceTableSize) return false;
  m_devices[m_device_count] = entry;
  ++m_device_count;
  return true;
}

// Replaces the whole table with this one entry and selects it, so `current_device` points at it at
// once.
void LinkSession::use_single_device(const DeviceEntry& entry) {
  m_devices = {};
  m_devices[0] = entry;
  m_device_count = 1;
  m_device_index = 0;
}

// Changes only the type and id of slot 0; the count and the selection stay as they are.
void LinkSession::set_serial_device(std::uint8_t type, std::uint8_t id) {
  m_devices[0].type = type;
  m_devices[0].id = id;
}

// The search writes its result straight into slot 0 and the last serial name.
SerialSearchResult LinkSession::search_serial(int window_ms) {
  return serial_search(m_serial_port, m_serial_reassembly, m_serial_device_type, m_devices[0], m_last_serial_name,
                       window_ms);
}

// The index is not checked against `m_device_count`, so the entry returned may be one that is not
// counted.
const DeviceEntry* LinkSession::current_device() const {
  if (m_device_index < 0) return nullptr;
  return &m_devices[static_cast<std::size_t>(m_device_index)];
}

DeviceEntry* LinkSession::current_device() {
  if (m_device_index < 0) return nullptr;
  return &m_devices[static_cast<std::size_t>(m_device_index)];
}

// With nothing chosen, type and id go into the frame as 0.
Bytes LinkSession::build_request(std::uint8_t link_flag, std::uint8_t command_code, ByteView payload) const {
  const DeviceEntry* device = current_device();
  return build_frame(link_flag, device ? device->type : 0, device ? device->id : 0, command_code, payload);
}

// The socket is prepared for the chosen device on each frame. After a good send it stays open for
// `pause_ms` before it is closed; a failed send closes it at once.
bool LinkSession::send_udp_frame(ByteView frame, int pause_ms) {
  m_udp.prepare_command_socket(current_device());
  const bool sent = m_udp.send(frame);
  if (sent) std::this_thread::sleep_for(std::chrono::milliseconds(pause_ms));
  m_udp.close();
  return sent;
}

// An empty frame returns false without touching the port or calling `frame_handed_over`. Otherwise
// the result is true only when the whole frame was accepted, and `frame_handed_over` runs either
// way.
bool LinkSession::send_serial_bytes(ByteView bytes) {
  // write() refuses (0) a port that is closed or closing meanwhile.
  if (bytes.empty()) return false;
  const bool written = m_serial_port.write(bytes.data(), static_cast<int>(bytes.size())) == static_cast<int>(bytes.size());
  frame_handed_over();
  return written;
}

// Every mode other than serial goes over UDP, and so does any command marked `udp_only`. Each
// transport gets its own link flag.
bool LinkSession::send_command(std::uint8_t command_code, ByteView payload, bool udp_only) {
  if (udp_only || m_connection_mode != vela::connection_mode::kSerial) {
    return send_udp_frame(build_request(frame::kLinkUdp, command_code, payload));
  }
  return send_serial_bytes(build_request(frame::kLinkSerial, command_code, payload));
}

// The pointers and the name callback refer into this session, so the targets are usable only while
// it lives.
ScannerTargets LinkSession::scanner_targets() {
  ScannerTargets targets;
  targets.serial_device_type = &m_serial_device_type;
  targets.entry0 = &m_devices[0];
  targets.on_name = [this](const std::string& name) { m_last_serial_name = name; };
  targets.state_decoder = m_state_decoder;
  return targets;
}

}  // namespace vela

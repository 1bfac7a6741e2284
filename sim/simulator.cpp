/*
 * Builds the simulator from its options and carries control lines from standard input to the
 * devices they name. The constructor makes the shared impairment first so that every UDP host and
 * the broadcast listener can be handed a pointer to it. It then gives each host the list of other
 * hosts that cut in, and registers the stop-signal and control-channel handlers on the one loop.
 * on_control_line parses each line and sends state queries to tell_state and all other lines to
 * apply. Both look devices up by name through devices_named.
 */
#include "simulator.h"

#include <poll.h>
#include <unistd.h>

#include <cstdio>

#include "device_factory.h"
#include "errors.h"

namespace vela::sim {

Simulator::Simulator(const SimOptions& options) : log_(options.log_path) {
  // The impairment exists only when its options are active; otherwise every host gets nullptr and
  // run prints no summary.
  if (options.impairment.active()) impairment_ = std::make_unique<LinkImpairment>(options.impairment);
  std::vector<UdpDeviceHost*> hosts;
  for (const DeviceConfig& config : options.udp_devices) {
    udp_devices_.push_back(std::make_unique<UdpDeviceHost>(loop_, log_, make_device(config), options.port));
    udp_devices_.back()->set_impairment(impairment_.get());
    hosts.push_back(udp_devices_.back().get());
  }
  // Each host's list holds every other host whose device has cuts_in, never the host itself: with
  // A, B (cuts_in) and C (cuts_in), A gets B and C, B gets C, C gets B.
  for (UdpDeviceHost* host : hosts) {
    std::vector<UdpDeviceHost*> others;
    for (UdpDeviceHost* other : hosts) {
      if (other != host && other->device().config().faults.cuts_in) others.push_back(other);
    }
    host->set_cutting_in(std::move(others));
  }
  if (options.broadcast_listen) {
    listener_ = std::make_unique<BroadcastListener>(loop_, log_, *options.broadcast_listen, options.port, hosts);
    // The listener is given only the received half of the impairment.
    if (impairment_) listener_->set_impairment(&impairment_->received);
  }
  if (options.serial_device)
    serial_ = std::make_unique<SerialDeviceHost>(loop_, log_, make_device(*options.serial_device), options.serial_link);
  // A stop signal stops the loop, so run returns and can print the impairment summary.
  loop_.watch(stop_signals_.fd(), POLLIN, [this](short) { loop_.stop(); });
  control_ =
      std::make_unique<ControlChannel>(loop_, STDIN_FILENO, [this](const std::string& line) { on_control_line(line); });
}

std::vector<std::string> Simulator::announce_lines() const {
  std::vector<std::string> lines;
  for (const auto& host : udp_devices_) lines.push_back(host->announce_line());
  if (listener_) lines.push_back(listener_->announce_line());
  if (serial_) lines.push_back(serial_->announce_line());
  return lines;
}

void Simulator::run() {
  loop_.run();
  if (impairment_) std::fprintf(stderr, "vela-devsim: %s\n", impairment_->summary().c_str());
}

void Simulator::on_control_line(const std::string& line) {
  // Empty lines are neither logged nor reported.
  if (line.empty()) return;
  std::string device;
  std::string note;
  std::string state;
  try {
    const ControlLine parsed = parse_control_line(line);
    // device is set before the line is applied, so the log names the device even when the note
    // reports a problem; if parsing throws it stays empty.
    device = device_of(parsed);
    const auto* asked = std::get_if<StateLine>(&parsed);
    note = asked ? tell_state(*asked, state) : apply(parsed);
  } catch (const UsageError& error) {
    note = error.what();
  }
  // Standard error first: a test that saw the log line finds the message.
  if (!note.empty()) std::fprintf(stderr, "vela-devsim: control line '%s': %s\n", line.c_str(), note.c_str());
  // The log gets the note when there is one, otherwise the state text, which stays empty for lines
  // that were applied.
  log_.text(LogOrigin{"control", "stdin", device},
            ByteView(reinterpret_cast<const std::uint8_t*>(line.data()), line.size()), note.empty() ? state : note);
}

std::string Simulator::tell_state(const StateLine& line, std::string& state) {
  const std::vector<Device*> devices = devices_named(line.device);
  if (devices.empty()) return "no device named '" + line.device + "'";
  // When several devices share the name, only the first found answers: UDP hosts in their order,
  // then the serial device.
  const std::optional<std::string> text = devices.front()->state_text();
  if (!text) return "'" + line.device + "' offers no state";
  state = *text;
  return {};
}

std::string Simulator::apply(const ControlLine& line) {
  const std::string& name = device_of(line);
  const std::vector<Device*> devices = devices_named(name);
  if (devices.empty()) return "no device named '" + name + "'";
  if (std::holds_alternative<CutLine>(line)) {
    // A cut line reaches only the serial device, and only if the name is the serial device's; a
    // UDP device of that name gets this note instead.
    if (!serial_ || serial_->device().name() != name) return "'" + name + "' is not on the serial line";
    serial_->cut_line();
    return {};
  }
  // Silent and signal lines go to every device of that name; a signal line returns at the first
  // device without switches, and devices before it keep the new signal.
  for (Device* device : devices) {
    if (const auto* silent = std::get_if<SilentLine>(&line)) {
      device->set_silent(silent->silent);
    } else if (!device->set_signal(std::get<SignalLine>(line).windows)) {
      return "'" + name + "' has no signal switches";
    }
  }
  return {};
}

std::vector<Device*> Simulator::devices_named(const std::string& name) {
  std::vector<Device*> devices;
  for (const auto& host : udp_devices_)
    if (host->device().name() == name) devices.push_back(&host->device());
  if (serial_ && serial_->device().name() == name) devices.push_back(&serial_->device());
  return devices;
}

}  // namespace vela::sim

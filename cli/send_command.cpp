/*
 * Sends a single command frame to one device, either to an IPv4 address over the network or
 * through a serial port. Exactly one of --to and --serial must be given; the frame fields and
 * ports are read before either path starts. The network path returns as soon as the command is
 * sent, while the serial path opens the port at the requested baud, sends and closes the port
 * again. Both map the send result to exit 0, or to 1 with "nothing was sent".
 */
#include <arpa/inet.h>

#include <cstdio>

#include "commands.h"
#include "frame_options.h"
#include "link_session.h"

namespace vela::cli {
namespace {

// Collapses send_command's result into the exit code shared by both links.
int sent_or_failure(bool sent) {
  if (sent) return kExitOk;
  std::fprintf(stderr, "nothing was sent\n");
  return kExitFailure;
}

}  // namespace

int run_send(int argc, char** argv) {
  Arguments args(
      argc, argv, 2,
      {"--to", "--device-port", "--local-port", "--serial", "--baud", "--type", "--id", "--code", "--payload"});
  if (!args.ok()) {
    print_usage_error(args.error());
    return kExitUsage;
  }
  // Comparing the two presences rejects both cases at once: both options given, or neither.
  if (args.has("--to") == args.has("--serial")) {
    print_usage_error("send wants either --to ADDRESS or --serial PATH");
    return kExitUsage;
  }
  const auto fields = read_frame_fields(args);
  if (!fields) return kExitUsage;

  LinkSettings settings;
  // Ports are read even for a serial send, so a bad --device-port is a usage error there too.
  if (!read_link_ports(args, settings.device_port, settings.local_port)) return kExitUsage;
  LinkSession session(settings);
  DeviceEntry device;
  device.type = fields->type;
  device.id = fields->id;

  // The network path returns here; everything below is the serial path only.
  if (args.has("--to")) {
    in_addr parsed{};
    if (inet_pton(AF_INET, args.text("--to").c_str(), &parsed) != 1) {
      print_usage_error("--to wants an IPv4 address");
      return kExitUsage;
    }
    device.set_address(args.text("--to"));
    session.use_single_device(device);
    session.set_connection_mode(connection_mode::kNetwork);
    return sent_or_failure(session.send_command(fields->code, fields->payload));
  }

  // --baud is parsed only on the serial path, so a bad --baud next to --to is never noticed.
  const auto baud = args.number("--baud", 9600, 1, 4000000);
  if (!baud) {
    print_usage_error(args.error());
    return kExitUsage;
  }
  if (!session.serial_port().open(args.text("--serial"), static_cast<int>(*baud))) {
    std::fprintf(stderr, "cannot open %s at %ld baud: %s\n", args.text("--serial").c_str(), *baud,
                 session.serial_port().open_error().c_str());
    return kExitFailure;
  }
  session.use_single_device(device);
  session.set_connection_mode(connection_mode::kSerial);
  const bool sent = session.send_command(fields->code, fields->payload);
  // The port is closed before the result is turned into an exit code, whether or not the send
  // worked.
  session.serial_port().close();
  return sent_or_failure(sent);
}

}  // namespace vela::cli

/*
 * Checks the arguments of the recall verb, then sends one snapshot file to one device over the
 * network. The snapshot FILE must be argv[2]; options follow it, and the device address and ports
 * are checked before the file is read. A file that does not load, or a snapshot whose recall needs
 * the panel's record, ends the run before a session exists, so nothing is sent. The session is
 * pointed at a single device built from the snapshot's type and id and the given address. The
 * recall steps run in order, and their report decides the output lines and the exit code.
 */
#include <arpa/inet.h>

#include <cstdio>

#include "commands.h"
#include "device_types.h"
#include "frame_options.h"
#include "link_session.h"
#include "device_records.h"
#include "record_changes.h"
#include "snapshot_recall.h"
#include "snapshot_files.h"

namespace vela::cli {

int run_recall(int argc, char** argv) {
  if (argc < 3 || std::string(argv[2]).rfind("--", 0) == 0) {
    print_usage_error("recall wants a snapshot FILE first");
    return kExitUsage;
  }
  const std::string file = argv[2];
  Arguments args(argc, argv, 3, {"--device-address", "--device-port", "--local-port"});
  if (!args.ok()) {
    print_usage_error(args.error());
    return kExitUsage;
  }
  in_addr parsed{};
  // inet_pton returns 1 only for a dotted IPv4 address; the parsed value is thrown away and the
  // text itself is handed to the device entry.
  if (!args.has("--device-address") || inet_pton(AF_INET, args.text("--device-address").c_str(), &parsed) != 1) {
    print_usage_error("recall wants --device-address with an IPv4 address");
    return kExitUsage;
  }
  LinkSettings settings;
  if (!read_link_ports(args, settings.device_port, settings.local_port)) return kExitUsage;

  std::string error;
  // Loading comes before the LinkSession is built, so a file that fails here never opens a socket.
  const auto snapshot = load_snapshot_file(file, std::nullopt, error);
  if (!snapshot) {
    std::fprintf(stderr, "%s: refused, nothing sent: %s\n", file.c_str(), error.c_str());
    return kExitFailure;
  }
  if (recall_needs_panel_record(*snapshot)) {
    std::fprintf(stderr, "%s: refused, nothing sent: this snapshot is recalled from the panel, which keeps the device's record\n",
                 file.c_str());
    return kExitFailure;
  }
  LinkSession session(settings);
  DeviceEntry device;
  // Type and id are taken from the snapshot, not from options, so the steps address whatever
  // device the snapshot describes at the given address.
  device.type = snapshot->type;
  device.id = snapshot->id;
  device.set_address(args.text("--device-address"));
  session.use_single_device(device);
  session.set_connection_mode(connection_mode::kNetwork);
  DeviceRecords records;
  RecordChanges changes;
  const RecallReport report = run_recall_steps(recall_steps(session, records, changes, *snapshot));
  // All applied steps print first, then the not-applied ones, in report order.
  for (const std::string& text : report.applied) std::printf("applied %s\n", text.c_str());
  for (const std::string& text : report.not_applied) std::printf("not applied %s\n", text.c_str());
  if (!report.complete()) {
    // The message names only the first step that did not leave; the steps after it are listed on
    // standard output.
    std::fprintf(stderr, "\"%s\" did not leave; the recall stopped there\n", report.not_applied.front().c_str());
    return kExitFailure;
  }
  return kExitOk;
}

}  // namespace vela::cli

/*
 * Renders the parts of a trace record as text for the table and as a JSON line for the file. A
 * timestamp in microseconds is split into calendar fields in UTC or in local time. The peer,
 * device, command and content texts come from the record's carrier, address, header and direction.
 * trace_json_line puts these texts together into one object.
 */
#include "trace_fields.h"

#include <arpa/inet.h>

#include <cstdio>
#include <ctime>

#include "command_names.h"
#include "hex_text.h"
#include "json_text.h"

namespace vela {
namespace {

// Calendar fields plus the sub-second remainder of a microsecond time.
struct Split {
  std::tm tm{};
  long micros = 0;
};

Split split_time(std::int64_t time_us, bool utc) {
  Split split;
  const std::time_t seconds = static_cast<std::time_t>(time_us / 1000000);
  // A time_us of 1500000 gives 1 second and 500000 micros.
  split.micros = static_cast<long>(time_us % 1000000);
  if (utc) {
    gmtime_r(&seconds, &split.tm);
  } else {
    localtime_r(&seconds, &split.tm);
  }
  return split;
}

template <class Named>
std::string number_or_null(const std::optional<Named>& named, std::uint8_t Named::*field) {
  // Reads the member through the member pointer, so one helper serves both device and header
  // fields; an absent value gives JSON null.
  return named ? std::to_string((*named).*field) : "null";
}

}  // namespace

std::string trace_utc_time(const TraceRecord& record) {
  const Split t = split_time(record.time_us, true);
  char text[64];
  // In std::tm the month starts at zero and the year counts from 1900, hence the offsets; the
  // fraction is written as six digits.
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%06ldZ", t.tm.tm_year + 1900, t.tm.tm_mon + 1,
                t.tm.tm_mday, t.tm.tm_hour, t.tm.tm_min, t.tm.tm_sec, t.micros);
  return text;
}

std::string trace_clock_time(const TraceRecord& record) {
  const Split t = split_time(record.time_us, false);
  char text[64];
  // Dividing the micros by 1000 shows milliseconds, so 123456 micros shows as 123.
  std::snprintf(text, sizeof text, "%02d:%02d:%02d.%03ld", t.tm.tm_hour, t.tm.tm_min, t.tm.tm_sec, t.micros / 1000);
  return text;
}

const char* trace_direction_text(TraceDirection direction) {
  switch (direction) {
    case TraceDirection::Sent:
      return "sent";
    case TraceDirection::Received:
      return "received";
    case TraceDirection::NoReply:
      break;
  }
  return "no reply";
}

const char* trace_carrier_text(TraceCarrier carrier) { return carrier == TraceCarrier::Serial ? "serial" : "udp"; }

std::string trace_peer_text(const TraceRecord& record) {
  if (record.carrier == TraceCarrier::Serial) return record.serial_port;
  // A zero address gives an empty peer text rather than 0.0.0.0.
  if (record.ipv4 == 0) return {};
  in_addr address{};
  // ipv4 is held in host order, and inet_ntop wants network order.
  address.s_addr = htonl(record.ipv4);
  char text[INET_ADDRSTRLEN] = {};
  inet_ntop(AF_INET, &address, text, sizeof text);
  // A zero port is left out, which gives the address alone.
  return record.port == 0 ? std::string(text) : std::string(text) + ":" + std::to_string(record.port);
}

std::string trace_device_text(const TraceRecord& record) {
  const std::optional<TraceHeader> header = record.header();
  // A search request sent to the search id names every device; a search reply is received, so it
  // falls through and names the device that answered.
  if (header && header->code == code::kSearch && header->device_id == frame::kSearchId &&
      record.direction != TraceDirection::Received) {
    return "every device";
  }
  const std::optional<TraceDevice> device = record.device();
  if (!device) return {};
  char text[48];
  // Type and id in two-digit hex, then the family name, as in "A1:01 multiviewer".
  std::snprintf(text, sizeof text, "%02X:%02X %s", device->type, device->id, device_family_name(device->type));
  return text;
}

std::string trace_command_text(const TraceRecord& record) {
  const std::optional<TraceHeader> header = record.header();
  return header ? command_name(header->device_type, header->code) : std::string();
}

std::string trace_content_text(const TraceRecord& record) {
  // A no-reply record has no bytes to show, so it describes the wait instead.
  if (record.direction != TraceDirection::NoReply) return to_hex(record.bytes);
  return "no answer to the " + std::string(record.purpose) + " within " + std::to_string(record.window_ms) + " ms";
}

std::string trace_json_line(const TraceRecord& record) {
  const std::optional<TraceHeader> header = record.header();
  const std::optional<TraceDevice> device = record.device();
  // The peer and command texts go through json_string for quoting, while time, direction, carrier
  // and hex come from fixed formats and are written between quotes directly.
  std::string line = "{\"time\":\"" + trace_utc_time(record) + "\",\"direction\":\"" +
                     trace_direction_text(record.direction) + "\",\"carrier\":\"" + trace_carrier_text(record.carrier) +
                     "\",\"peer\":" + json_string(trace_peer_text(record)) +
                     ",\"device_type\":" + number_or_null(device, &TraceDevice::type) +
                     ",\"device_id\":" + number_or_null(device, &TraceDevice::id) +
                     ",\"code\":" + number_or_null(header, &TraceHeader::code) +
                     ",\"command\":" + json_string(trace_command_text(record)) +
                     ",\"length\":" + std::to_string(record.bytes.size()) + ",\"hex\":\"" + to_hex(record.bytes) + "\"";
  if (record.direction == TraceDirection::NoReply) {
    line += ",\"purpose\":" + json_string(std::string(record.purpose)) +
            ",\"window_ms\":" + std::to_string(record.window_ms);
  }
  return line + "}";
}

}  // namespace vela

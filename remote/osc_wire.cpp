/*
 * Converts between OSC datagrams and OscMessage through liblo's low-level message calls.
 * decode_osc copies the datagram, lets liblo check and unpack it, then copies each argument out by
 * its tag. encode_osc builds a liblo message from the int, float and string arguments and
 * serialises it into a buffer sized by liblo. MessagePtr frees each liblo message when it leaves
 * scope.
 */
#include "osc_wire.h"

#include <lo/lo_lowlevel.h>

#include <cstring>
#include <memory>

namespace vela {
namespace {

struct MessageFree {
  void operator()(lo_message message) const { lo_message_free(message); }
};
using MessagePtr = std::unique_ptr<std::remove_pointer_t<lo_message>, MessageFree>;

// liblo's argument pointers point into the message's packed data, 4-byte
// aligned only: the union they are typed as wants 8, so the values are
// copied out as bytes, never read through the union.
OscArgument argument_of(char tag, const lo_arg* argument) {
  const auto* bytes = reinterpret_cast<const char*>(argument);
  switch (tag) {
    case LO_INT32: {
      std::int32_t value = 0;
      std::memcpy(&value, bytes, sizeof value);
      return value;
    }
    case LO_FLOAT: {
      float value = 0;
      std::memcpy(&value, bytes, sizeof value);
      return value;
    }
    case LO_STRING:
      // OSC strings end with a null in the packed data, so the string stops at that terminator.
      return std::string(bytes);
    default:
      return OscOtherArgument{tag};
  }
}

}  // namespace

std::optional<OscMessage> decode_osc(const std::uint8_t* data, std::size_t size) {
  // An OSC bundle begins with '#', so requiring '/' turns bundles away before liblo sees them.
  if (size == 0 || data[0] != '/') return std::nullopt;
  // liblo reads through a non-const pointer without writing.
  std::vector<std::uint8_t> copy(data, data + size);
  int result = 0;
  const MessagePtr message(lo_message_deserialise(copy.data(), copy.size(), &result));
  // A nonzero liblo result counts as malformed, even when a message came back.
  if (!message || result != 0) return std::nullopt;
  OscMessage decoded;
  decoded.address = lo_get_path(copy.data(), static_cast<ssize_t>(copy.size()));
  const char* tags = lo_message_get_types(message.get());
  lo_arg** arguments = lo_message_get_argv(message.get());
  // The loop stops at the tag string's terminator. No tag string means no arguments.
  for (int i = 0; tags != nullptr && tags[i] != '\0'; ++i)
    decoded.arguments.push_back(argument_of(tags[i], arguments[i]));
  return decoded;
}

std::vector<std::uint8_t> encode_osc(const OscMessage& message) {
  const MessagePtr out(lo_message_new());
  for (const OscArgument& argument : message.arguments) {
    if (const auto* i = std::get_if<std::int32_t>(&argument)) lo_message_add_int32(out.get(), *i);
    if (const auto* f = std::get_if<float>(&argument)) lo_message_add_float(out.get(), *f);
    if (const auto* s = std::get_if<std::string>(&argument)) lo_message_add_string(out.get(), s->c_str());
  }
  // liblo gives the serialised length for this path and these arguments. The buffer is then
  // trimmed to the size serialise reports.
  std::vector<std::uint8_t> datagram(lo_message_length(out.get(), message.address.c_str()));
  std::size_t size = datagram.size();
  lo_message_serialise(out.get(), message.address.c_str(), datagram.data(), &size);
  datagram.resize(size);
  return datagram;
}

}  // namespace vela

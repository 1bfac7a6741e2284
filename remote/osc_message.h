#pragma once
// An OSC message as the remote control reads and answers it: an address and
// its arguments, each an int32, a float32 or a string (or
// another type, known by its tag only). The wire format is
// liblo's (osc_wire.h); everything else works on this form.
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace vela {

// An argument of a type the remote control takes nowhere (a double, a
// blob, true...), kept by its type tag so the answer can name it.
struct OscOtherArgument {
  char tag;
  friend bool operator==(const OscOtherArgument&, const OscOtherArgument&) = default;
};

using OscArgument = std::variant<std::int32_t, float, std::string, OscOtherArgument>;

struct OscMessage {
  std::string address;
  std::vector<OscArgument> arguments;
  friend bool operator==(const OscMessage&, const OscMessage&) = default;
};

// The OSC type tags of the arguments, without the comma ("iis").
std::string osc_type_tags(const OscMessage& message);

}  // namespace vela

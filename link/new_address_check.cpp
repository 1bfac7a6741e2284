/*
 * Checks typed IPv4 texts for a device's new address before anything is sent. `read_field` turns a
 * dotted text into one 32-bit number. `checked_field` joins that reading with a check that needs
 * only the one field. `refuse_new_address` then tests the fields in order: the address alone, the
 * mask alone, the address against the subnet, and the gateway against the subnet and the address.
 * The first refusal found is the one returned.
 */
#include "new_address_check.h"

#include <array>
#include <cstdint>
#include <variant>

namespace vela {
namespace {

constexpr std::uint32_t kAllOnes = 0xFFFFFFFFu;
// Subnets of 31 or 32 bits leave no host address besides the network and
// broadcast addresses.
constexpr int kLongestHostPrefix = 30;

std::string quoted(const std::string& text) { return "\"" + text + "\""; }

// The four parts of a field's text as one number, or why it is none.
std::variant<std::uint32_t, std::string> read_field(const std::string& text) {
  // Characters are gathered part by part, split at dots. A fourth dot is refused at once, since it
  // would need a fifth part: "1.2.3.4.5" fails here.
  std::array<std::string, 4> parts;
  std::size_t count = 0;
  for (const char c : text) {
    if (c == '.') {
      if (++count == parts.size()) return quoted(text) + " is not an IPv4 address";
      continue;
    }
    parts[count] += c;
  }
  // Exactly three dots are needed, so "1.2.3" is refused.
  if (count != parts.size() - 1) return quoted(text) + " is not an IPv4 address";
  std::size_t blank = 0;
  for (const std::string& part : parts) blank += part.empty() ? 1 : 0;
  // Only a fully blank field gets a message without the text quoted in it.
  if (blank == parts.size()) return std::string("is blank: fill in all four parts");
  if (blank != 0) return quoted(text) + " is incomplete: fill in all four parts";
  std::uint32_t value = 0;
  for (const std::string& part : parts) {
    unsigned number = 0;
    for (const char c : part) {
      // The check comes before each digit is added, so a long run of digits cannot overflow
      // `number`. Example: "2560" reaches 256 and the final digit is refused. Leading zeros pass:
      // "007" reads as 7.
      if (c < '0' || c > '9' || number > 255) return quoted(text) + " is not an IPv4 address";
      number = number * 10 + static_cast<unsigned>(c - '0');
    }
    // Catches a value that went over 255 only on its last digit, such as "300".
    if (number > 255) return quoted(text) + " is not an IPv4 address";
    value = value << 8 | number;
  }
  return value;
}

// Why no device can have `address` whatever its subnet, or nothing.
std::optional<std::string> refuse_host(std::uint32_t address, const std::string& text) {
  const std::uint32_t first = address >> 24;
  if (first == 0) return quoted(text) + " is in 0.x.x.x, which stands for \"this network\" and is no device's address";
  if (address == kAllOnes) return quoted(text) + " is the broadcast address of every network";
  if (first == 127) return quoted(text) + " is a loopback address: the device would only reach itself";
  if (first >= 224 && first <= 239) return quoted(text) + " is a multicast address";
  if (first >= 240) return quoted(text) + " is a reserved address (240.0.0.0 and above)";
  return std::nullopt;
}

int prefix_length(std::uint32_t mask) {
  int length = 0;
  while (length < 32 && (mask & (0x80000000u >> length)) != 0) ++length;
  return length;
}

std::string dotted(std::uint32_t value) {
  return std::to_string(value >> 24) + "." + std::to_string(value >> 16 & 0xFF) + "." +
         std::to_string(value >> 8 & 0xFF) + "." + std::to_string(value & 0xFF);
}

struct Subnet {
  std::uint32_t mask;
  std::uint32_t network;
  std::uint32_t broadcast;
  std::string text;  // "10.0.0.0/8"
};

Subnet subnet_of(std::uint32_t address, std::uint32_t mask) {
  const std::uint32_t network = address & mask;
  return {mask, network, network | ~mask, dotted(network) + "/" + std::to_string(prefix_length(mask))};
}

// The network or broadcast address of the subnet stands for all of it.
std::optional<std::string> refuse_subnet_end(std::uint32_t address, const std::string& text, const Subnet& subnet) {
  if (address == subnet.network) return quoted(text) + " is the network address of the subnet " + subnet.text;
  if (address == subnet.broadcast) return quoted(text) + " is the broadcast address of the subnet " + subnet.text;
  return std::nullopt;
}

std::optional<std::string> refuse_mask(std::uint32_t mask, const std::string& text) {
  const int length = prefix_length(mask);
  const std::uint32_t run = length == 0 ? 0 : kAllOnes << (32 - length);
  if (mask != run) return quoted(text) + " is not a subnet mask: its ones must run unbroken from the left";
  // A mask of all zeros passes the check above (run 0 equals mask 0), so it is caught here.
  if (length == 0) return quoted(text) + " is not a subnet mask: it has no ones at all";
  // Masks of /31 and /32 are refused.
  if (length > kLongestHostPrefix) {
    return quoted(text) + " leaves no address on the subnet besides its network and broadcast addresses";
  }
  return std::nullopt;
}

// Reads one field and makes the checks that need nothing but the field.
template <class Check>
std::variant<std::uint32_t, AddressRefusal> checked_field(AddressFormField field, const std::string& text,
                                                          Check check) {
  const auto read = read_field(text);
  if (const auto* why = std::get_if<std::string>(&read)) return AddressRefusal{field, *why};
  const std::uint32_t value = std::get<std::uint32_t>(read);
  if (auto why = check(value, text)) return AddressRefusal{field, *why};
  return value;
}

}  // namespace

std::optional<AddressRefusal> refuse_new_address(const NewAddressTexts& texts) {
  // Without a mask field the check ends after the address. The gateway is then not checked even
  // when its text is given.
  const auto address = checked_field(AddressFormField::Address, texts.address, refuse_host);
  if (const auto* refusal = std::get_if<AddressRefusal>(&address)) return *refusal;
  if (!texts.mask) return std::nullopt;
  const auto mask = checked_field(AddressFormField::Mask, *texts.mask, refuse_mask);
  if (const auto* refusal = std::get_if<AddressRefusal>(&mask)) return *refusal;

  // Whether the address is the network or broadcast address can only be told once the mask is
  // known.
  const Subnet subnet = subnet_of(std::get<std::uint32_t>(address), std::get<std::uint32_t>(mask));
  if (auto why = refuse_subnet_end(std::get<std::uint32_t>(address), texts.address, subnet)) {
    return AddressRefusal{AddressFormField::Address, *why};
  }
  if (!texts.gateway) return std::nullopt;
  const auto gateway = checked_field(AddressFormField::Gateway, *texts.gateway, refuse_host);
  if (const auto* refusal = std::get_if<AddressRefusal>(&gateway)) return *refusal;
  const std::uint32_t router = std::get<std::uint32_t>(gateway);
  const std::string& text = *texts.gateway;
  if ((router & subnet.mask) != subnet.network) {
    return AddressRefusal{AddressFormField::Gateway, quoted(text) + " is outside the address's subnet " + subnet.text +
                                                         ": the device could not reach it"};
  }
  if (auto why = refuse_subnet_end(router, text, subnet)) return AddressRefusal{AddressFormField::Gateway, *why};
  if (router == std::get<std::uint32_t>(address)) {
    return AddressRefusal{AddressFormField::Gateway, quoted(text) + " is the device's own new address"};
  }
  return std::nullopt;
}

// The caption comes first, so the reason must read as the rest of a sentence about that field.
std::string address_refusal_message(const AddressRefusal& refusal, const std::string& caption) {
  return caption + " " + refusal.reason + ". Nothing was sent.";
}

std::string new_address_question(const NewAddressTexts& texts) {
  std::string question = "Change the device's address to " + texts.address;
  // Mask and gateway are shown only when both are present.
  if (texts.mask && texts.gateway) question += " (mask " + *texts.mask + ", gateway " + *texts.gateway + ")";
  // The device table keeps the old address until a search lists the new one.
  return question + "?\nThe panel reaches it there after the next scan.";
}

}  // namespace vela

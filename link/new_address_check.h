#pragma once
// Whether a new address for a device (its address, and where the form has
// them its subnet mask and gateway) would leave the device reachable. The
// texts come as the address fields give them, "a.b.c.d" with blank parts
// empty, so a blank or half-typed field is refused rather than read as 0.
// A set-address command that a device takes cannot be undone from here:
// everything that would cut the device off is refused before it is sent.
#include <optional>
#include <string>

namespace vela {

enum class AddressFormField { Address, Mask, Gateway };

struct NewAddressTexts {
  std::string address;
  // Absent where the form has no such field; the checks that need it are
  // then not made.
  std::optional<std::string> mask;
  std::optional<std::string> gateway;
};

struct AddressRefusal {
  AddressFormField field;
  std::string reason;  // a sentence part, such as "is a loopback address"
};

// Nothing when the device may be given these texts; otherwise the first
// field that is wrong (address, then mask, then gateway) and why.
std::optional<AddressRefusal> refuse_new_address(const NewAddressTexts& texts);

// The one message the operator reads: the field, as the form captions it,
// what is wrong, and that nothing was sent. `caption` names the field that
// `refusal.field` is on the form.
std::string address_refusal_message(const AddressRefusal& refusal, const std::string& caption);

// The question asked before texts that passed the check leave: the new
// address (with the mask and gateway where the form has them), and when the
// panel reaches the device there.
std::string new_address_question(const NewAddressTexts& texts);

}  // namespace vela

// Which new addresses a device may be given: the field that is wrong and why,
// for texts as the address fields give them.
#include "new_address_check.h"

#include <gtest/gtest.h>

namespace vela {
namespace {

using Field = AddressFormField;

struct Case {
  const char* address;
  const char* mask;            // nullptr: the form has no mask field
  const char* gateway;         // nullptr: the form has no gateway field
  std::optional<Field> field;  // the refused field; nothing when accepted
  const char* reason_part;     // a piece of the reason that says why
};

TEST(NewAddressCheck, RefusesEveryAddressThatWouldCutTheDeviceOff) {
  const Case cases[] = {
      // Accepted.
      {"10.0.0.5", "255.0.0.0", "10.0.0.1", std::nullopt, ""},
      {"192.168.1.100", "255.255.255.0", "192.168.1.1", std::nullopt, ""},
      {"172.16.9.9", "255.255.255.252", "172.16.9.10", std::nullopt, ""},
      {"192.168.7.201", nullptr, nullptr, std::nullopt, ""},
      {"010.000.000.005", "255.0.0.0", "10.0.0.1", std::nullopt, ""},
      // Blank, incomplete or not an address at all.
      {"...", "255.255.255.0", "10.0.0.1", Field::Address, "is blank"},
      {"1.2.3.", nullptr, nullptr, Field::Address, "\"1.2.3.\" is incomplete"},
      {".2.3.4", nullptr, nullptr, Field::Address, "is incomplete"},
      {"1.2.3", nullptr, nullptr, Field::Address, "not an IPv4 address"},
      {"1.2.3.4.5", nullptr, nullptr, Field::Address, "not an IPv4 address"},
      {"1.2.3.256", nullptr, nullptr, Field::Address, "not an IPv4 address"},
      {"1.2.3.x", nullptr, nullptr, Field::Address, "not an IPv4 address"},
      {"10.0.0.5", "255.255..0", "10.0.0.1", Field::Mask, "is incomplete"},
      {"10.0.0.5", "...", "10.0.0.1", Field::Mask, "is blank"},
      {"10.0.0.5", "255.0.0.0", "10.0.0.", Field::Gateway, "is incomplete"},
      {"10.0.0.5", "255.0.0.0", "...", Field::Gateway, "is blank"},
      // No device's address, whatever the subnet.
      {"0.0.0.0", nullptr, nullptr, Field::Address, "0.x.x.x"},
      {"0.1.2.3", "255.0.0.0", "0.1.2.1", Field::Address, "0.x.x.x"},
      {"255.255.255.255", nullptr, nullptr, Field::Address, "broadcast address of every network"},
      {"127.0.0.5", "255.0.0.0", "127.0.0.1", Field::Address, "loopback"},
      {"224.0.0.1", nullptr, nullptr, Field::Address, "multicast"},
      {"239.255.255.250", nullptr, nullptr, Field::Address, "multicast"},
      {"240.0.0.1", nullptr, nullptr, Field::Address, "reserved"},
      {"254.1.1.1", nullptr, nullptr, Field::Address, "reserved"},
      // Masks that are no run of ones from the left, or leave no host.
      {"10.0.0.5", "255.0.255.0", "10.0.0.1", Field::Mask, "unbroken from the left"},
      {"10.0.0.5", "0.255.255.255", "10.0.0.1", Field::Mask, "unbroken from the left"},
      {"10.0.0.5", "255.255.255.1", "10.0.0.1", Field::Mask, "unbroken from the left"},
      {"10.0.0.5", "0.0.0.0", "10.0.0.1", Field::Mask, "no ones"},
      {"10.0.0.5", "255.255.255.254", "10.0.0.4", Field::Mask, "leaves no address"},
      {"10.0.0.5", "255.255.255.255", "10.0.0.1", Field::Mask, "leaves no address"},
      // The subnet's own network and broadcast addresses.
      {"192.168.1.0", "255.255.255.0", "192.168.1.1", Field::Address, "network address of the subnet 192.168.1.0/24"},
      {"192.168.1.255", "255.255.255.0", "192.168.1.1", Field::Address, "broadcast address of the subnet"},
      {"10.0.255.255", "255.255.0.0", "10.0.0.1", Field::Address, "broadcast address of the subnet 10.0.0.0/16"},
      // The gateway: a host, inside the subnet, not the device itself.
      {"10.0.0.5", "255.255.255.0", "10.0.1.1", Field::Gateway, "outside the address's subnet 10.0.0.0/24"},
      {"192.168.1.100", "255.255.255.0", "0.0.0.0", Field::Gateway, "0.x.x.x"},
      {"192.168.1.100", "255.255.255.0", "192.168.1.0", Field::Gateway, "network address"},
      {"192.168.1.100", "255.255.255.0", "192.168.1.255", Field::Gateway, "broadcast address of the subnet"},
      {"192.168.1.100", "255.255.255.0", "255.255.255.255", Field::Gateway, "every network"},
      {"192.168.1.100", "255.255.255.0", "192.168.1.100", Field::Gateway, "own new address"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.address) + " / " + (c.mask ? c.mask : "-") + " / " + (c.gateway ? c.gateway : "-"));
    NewAddressTexts texts{c.address, {}, {}};
    if (c.mask) texts.mask = c.mask;
    if (c.gateway) texts.gateway = c.gateway;
    const std::optional<AddressRefusal> refusal = refuse_new_address(texts);
    ASSERT_EQ(refusal.has_value(), c.field.has_value()) << (refusal ? refusal->reason : "accepted");
    if (!refusal) continue;
    EXPECT_EQ(refusal->field, *c.field) << refusal->reason;
    EXPECT_NE(refusal->reason.find(c.reason_part), std::string::npos) << refusal->reason;
  }
}

TEST(NewAddressCheck, TheMessageNamesTheFieldAndSaysNothingWasSent) {
  const auto refusal = refuse_new_address({"10.0.0.5", std::string("255.255.255.0"), std::string("10.0.1.1")});
  ASSERT_TRUE(refusal.has_value());
  EXPECT_EQ(address_refusal_message(*refusal, "Gateway"),
            "Gateway \"10.0.1.1\" is outside the address's subnet 10.0.0.0/24: the device could not reach it. "
            "Nothing was sent.");
  EXPECT_EQ(address_refusal_message(*refuse_new_address({"...", {}, {}}), "Dev IP"),
            "Dev IP is blank: fill in all four parts. Nothing was sent.");
}

}  // namespace
}  // namespace vela

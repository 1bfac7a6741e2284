// The remote control's way in: one datagram as the OSC server reads it,
// decoded by liblo and dispatched to a device of every family. The devices
// are listed on loopback addresses with destination port 0, which the
// kernel refuses to send to: every action runs its handler on its own
// records and link, and no datagram leaves. The answer is always
// "/vela/ok <address>" or "/vela/error <address> <reason>" with one of the
// known reasons, and it reads back as it was written.
#include <array>
#include <cstdlib>
#include <string_view>

#include "device_records.h"
#include "device_types.h"
#include "fuzz_support.h"
#include "osc_address.h"
#include "osc_dispatch.h"
#include "osc_wire.h"
#include "send_scope.h"
#include "separate_device_link.h"

using namespace vela;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::quiet_diagnostics();
  ::setenv(kSendScopeVariable, "loopback", /*overwrite=*/1);
  return 0;
}

namespace {

DeviceEntry entry(std::uint8_t type, const char* address) {
  DeviceEntry device;
  device.type = type;
  device.id = 1;
  device.set_address(address);
  return device;
}

// One device of each family, the records fresh for every input.
class UnreachableStudio : public RemoteDeviceAccess {
 public:
  std::vector<RemoteDevice> devices() const override {
    return {{"Mixer", entry(device_type::kSwitcher, "127.0.0.2")},
            {"Router", entry(device_type::kMatrix, "127.0.0.3")},
            {"Gallery", entry(device_type::kMultiviewer16, "127.0.0.4")},
            {"Quad", entry(device_type::kRk2207, "127.0.0.5")},
            {"Splitter", entry(device_type::kLm5530, "127.0.0.6")},
            {"", entry(device_type::kMultiviewer16, "127.0.0.7")}};
  }
  void drive(const RemoteDevice& device, const std::function<void(RemoteTarget&)>& action) override {
    LinkSettings nowhere;
    nowhere.device_port = 0;
    nowhere.broadcast = "127.0.0.1";
    SeparateDeviceLink link(nowhere);
    link.drive(device.entry, records(device.entry), action);
  }
  const DeviceRecords& records(const RemoteDevice& device) override { return records(device.entry); }

 private:
  DeviceRecords& records(const DeviceEntry& device) {
    return m_book.records_for({device.type, device.id, device.address_text()});
  }
  DeviceRecordBook m_book;
};

bool starts_with(const std::string& text, std::string_view prefix) { return text.rfind(prefix, 0) == 0; }

bool known_reason(const std::string& reason) {
  constexpr std::array<std::string_view, 5> kReasons{
      "unknown address", "wrong arguments: ", "device not found: ", "refused: ", "not sent: "};
  for (const std::string_view known : kReasons) {
    if (starts_with(reason, known)) return true;
  }
  return false;
}

void check_answer(const OscMessage& message, const OscMessage& answer) {
  const bool ok = answer.address == kOscOkAddress;
  fuzz::check(ok || answer.address == kOscErrorAddress, "an answer neither ok nor error");
  fuzz::check(!answer.arguments.empty() && answer.arguments[0] == OscArgument{message.address},
              "an answer that does not name the address asked");
  if (ok) {
    fuzz::check(answer.arguments.size() == 1, "an ok with more than the address");
    fuzz::check(parse_osc_address(message.address).has_value(), "an ok for an address outside /vela/<f>/<d>/<a>");
  } else {
    fuzz::check(answer.arguments.size() == 2 && std::holds_alternative<std::string>(answer.arguments[1]),
                "an error without its reason");
    fuzz::check(known_reason(std::get<std::string>(answer.arguments[1])), "an error with an unknown reason");
  }
  const std::vector<std::uint8_t> sent = encode_osc(answer);
  fuzz::check(decode_osc(sent.data(), sent.size()) == answer, "an answer does not read back as written");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const Bytes datagram = fuzz::exact_copy(ByteView(data, size));
  const std::optional<OscMessage> message = decode_osc(datagram.data(), datagram.size());
  if (!message) return 0;
  UnreachableStudio studio;
  check_answer(*message, dispatch_osc(*message, studio));
  return 0;
}

#include "separate_device_link.h"

namespace vela {
namespace {

LinkSettings on_any_local_port(LinkSettings settings) {
  settings.local_port = 0;
  return settings;
}

}  // namespace

SeparateDeviceLink::SeparateDeviceLink(LinkSettings settings) : m_link(on_any_local_port(std::move(settings))) {
  m_link.set_connection_mode(connection_mode::kNetwork);
}

void SeparateDeviceLink::drive(const DeviceEntry& device, DeviceRecords& records,
                               const std::function<void(RemoteTarget&)>& action) {
  m_link.use_single_device(device);
  // The switcher's commands go on an open socket, as on its page.
  m_link.udp_link().prepare_command_socket(m_link.current_device());
  RemoteTarget target{m_link, records, m_unheard, device.type};
  action(target);
  m_link.udp_link().close();
}

}  // namespace vela

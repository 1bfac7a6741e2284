#pragma once
// The link's word to the operator that its local port could not be had:
// commands still leave, from a port the system picks, but replies that a
// device sends to the usual port do not come back. The panel shows it in its
// status line; without a handler it goes to standard error as a warning.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "port_holder.h"

namespace vela {

struct LocalPortTrouble {
  std::uint16_t port = 0;
  int error = 0;                      // errno of the failed bind
  std::optional<PortHolder> holder;   // who holds the port, when known
};

// "Local port 7000 is held by another program (nc, pid 812); replies may not arrive".
std::string local_port_trouble_text(const LocalPortTrouble& trouble);

using LocalPortNoticeHandler = std::function<void(const std::string& text)>;

void report_local_port_trouble(const LocalPortTrouble& trouble);
LocalPortNoticeHandler set_local_port_notice_handler(LocalPortNoticeHandler handler);

}  // namespace vela

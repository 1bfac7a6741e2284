#include "lm5530_exchanges.h"

#include "diagnostics.h"
#include "link_session.h"
#include "lm5530_protocol.h"

namespace vela::lm5530_exchanges {

bool send_show_mode(LinkSession& link, std::uint8_t mode) {
  const Bytes payload{mode};
  const bool left = link.send_command(lm5530::code::kShowMode, payload);
  if (link.connection_mode() != connection_mode::kSerial) {
    diag("net \n");
  } else if (left) {
    // A closed port takes nothing and reports nothing.
    diag("com \n");
  }
  return left;
}

}  // namespace vela::lm5530_exchanges

#pragma once
// The remote control's dispatch: one OSC message in, one answer out.
// "/vela/ok <address>" when the action was done; "/vela/error <address>
// <reason>" otherwise, the reason starting with what went wrong: "unknown
// address", "wrong arguments", "device not found", "refused" (the page's
// rules refuse it), "not sent" (the link could not send it) or "no answer"
// (it was sent, and the device did not acknowledge it in time).
#include "osc_message.h"
#include "remote_devices.h"

namespace vela {

inline constexpr const char* kOscOkAddress = "/vela/ok";
inline constexpr const char* kOscErrorAddress = "/vela/error";

OscMessage dispatch_osc(const OscMessage& message, RemoteDeviceAccess& access);

}  // namespace vela

/*
 * Turns a failed bind of the local port into one line of text and delivers it through a
 * replaceable channel. Until a handler is set, the channel writes the line to standard error as a
 * warning.
 */
#include "local_port_notice.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "text_channel.h"

namespace vela {
namespace {
TextChannel channel([](const std::string& text) { std::fprintf(stderr, "warning: %s\n", text.c_str()); });
}

std::string local_port_trouble_text(const LocalPortTrouble& trouble) {
  const std::string port = "Local port " + std::to_string(trouble.port);
  std::string what;
  // Only an address already in use names a holder, and only when one was found. Any other errno is
  // given as the system's text for it.
  if (trouble.error == EADDRINUSE) {
    what = port + " is held by another program";
    if (trouble.holder) what += " (" + trouble.holder->program + ", pid " + std::to_string(trouble.holder->pid) + ")";
  } else {
    what = port + " cannot be bound (" + std::strerror(trouble.error) + ")";
  }
  return what + "; replies may not arrive";
}

// The text is built here, so a handler receives the finished sentence.
void report_local_port_trouble(const LocalPortTrouble& trouble) { channel.deliver(local_port_trouble_text(trouble)); }

LocalPortNoticeHandler set_local_port_notice_handler(LocalPortNoticeHandler handler) {
  return channel.replace(std::move(handler));
}

}  // namespace vela

#include "local_port_notice.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace vela {
namespace {
LocalPortNoticeHandler current_handler;
}

std::string local_port_trouble_text(const LocalPortTrouble& trouble) {
  const std::string port = "Local port " + std::to_string(trouble.port);
  std::string what;
  if (trouble.error == EADDRINUSE) {
    what = port + " is held by another program";
    if (trouble.holder) what += " (" + trouble.holder->program + ", pid " + std::to_string(trouble.holder->pid) + ")";
  } else {
    what = port + " cannot be bound (" + std::strerror(trouble.error) + ")";
  }
  return what + "; replies may not arrive";
}

void report_local_port_trouble(const LocalPortTrouble& trouble) {
  const std::string text = local_port_trouble_text(trouble);
  if (current_handler) {
    current_handler(text);
    return;
  }
  std::fprintf(stderr, "warning: %s\n", text.c_str());
}

LocalPortNoticeHandler set_local_port_notice_handler(LocalPortNoticeHandler handler) {
  LocalPortNoticeHandler previous = std::move(current_handler);
  current_handler = std::move(handler);
  return previous;
}

}  // namespace vela

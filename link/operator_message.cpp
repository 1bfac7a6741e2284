/*
 * Routes operator messages through a replaceable channel. Until a handler is set, they go to
 * standard error with an "Err: " prefix.
 */
#include "operator_message.h"

#include <cstdio>

#include "text_channel.h"

namespace vela {
namespace {
TextChannel channel([](const std::string& text) { std::fprintf(stderr, "Err: %s\n", text.c_str()); });
}

void show_operator_message(const std::string& text) { channel.deliver(text); }

OperatorMessageHandler set_operator_message_handler(OperatorMessageHandler handler) {
  return channel.replace(std::move(handler));
}

}  // namespace vela

#pragma once
// An OSC client for the tests: its messages are built by liblo itself and
// sent from a socket of its own on 127.0.0.1; it reads the panel's answers
// while the window thread's event loop runs, so the server can serve.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <arpa/inet.h>
#include <lo/lo_lowlevel.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "osc_message.h"
#include "osc_wire.h"

namespace vela::test {

class OscClient {
 public:
  explicit OscClient(std::uint16_t server_port, const char* own_address = "127.0.0.1") {
    m_fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    sockaddr_in own{};
    own.sin_family = AF_INET;
    ::inet_pton(AF_INET, own_address, &own.sin_addr);
    if (::bind(m_fd, reinterpret_cast<const sockaddr*>(&own), sizeof own) != 0) throw std::runtime_error("bind");
    m_server.sin_family = AF_INET;
    m_server.sin_port = htons(server_port);
    ::inet_pton(AF_INET, "127.0.0.1", &m_server.sin_addr);
  }
  ~OscClient() { ::close(m_fd); }
  // The port the system gave this client's socket.
  std::uint16_t own_port() const {
    sockaddr_in own{};
    socklen_t size = sizeof own;
    ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&own), &size);
    return ntohs(own.sin_port);
  }
  OscClient(const OscClient&) = delete;
  OscClient& operator=(const OscClient&) = delete;

  // Builds the datagram with liblo's own message calls.
  void send(const OscMessage& message) {
    lo_message out = lo_message_new();
    for (const OscArgument& argument : message.arguments) {
      if (const auto* i = std::get_if<std::int32_t>(&argument)) lo_message_add_int32(out, *i);
      if (const auto* f = std::get_if<float>(&argument)) lo_message_add_float(out, *f);
      if (const auto* s = std::get_if<std::string>(&argument)) lo_message_add_string(out, s->c_str());
      if (std::holds_alternative<OscOtherArgument>(argument)) lo_message_add_double(out, 1.0);
    }
    std::size_t size = 0;
    void* datagram = lo_message_serialise(out, message.address.c_str(), nullptr, &size);
    send_bytes(datagram, size);
    std::free(datagram);
    lo_message_free(out);
  }
  void send_bytes(const void* data, std::size_t size) {
    ::sendto(m_fd, data, size, 0, reinterpret_cast<const sockaddr*>(&m_server), sizeof m_server);
  }

  // The next answer, the event loop running meanwhile; nothing within
  // `deadline_ms`.
  std::optional<OscMessage> answer(int deadline_ms = 10'000) {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < deadline_ms) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
      pollfd ready{m_fd, POLLIN, 0};
      if (::poll(&ready, 1, 5) != 1) continue;
      std::vector<std::uint8_t> buffer(2048);
      const ssize_t size = ::recv(m_fd, buffer.data(), buffer.size(), 0);
      if (size > 0) return decode_osc(buffer.data(), static_cast<std::size_t>(size));
    }
    return std::nullopt;
  }

  // The answers already waiting, without waiting for more.
  std::vector<OscMessage> answers_waiting() {
    std::vector<OscMessage> got;
    std::vector<std::uint8_t> buffer(2048);
    for (ssize_t size; (size = ::recv(m_fd, buffer.data(), buffer.size(), MSG_DONTWAIT)) > 0;) {
      if (std::optional<OscMessage> message = decode_osc(buffer.data(), static_cast<std::size_t>(size))) {
        got.push_back(std::move(*message));
      }
    }
    return got;
  }

  std::optional<OscMessage> ask(const OscMessage& message) {
    send(message);
    return answer();
  }

 private:
  int m_fd = -1;
  sockaddr_in m_server{};
};

}  // namespace vela::test

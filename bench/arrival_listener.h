#pragma once
// Arrival times of the datagrams a loopback socket standing in for the
// device receives (those with one command code, or those a test picks). The
// time is the kernel's: when the datagram reached the socket, not when the
// listening thread got round to it, so the figure holds no scheduling delay
// of the benchmark's own. Times are on the system clock (the kernel stamps
// with it); take the start of what is measured with `Clock::now()`.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <functional>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "frame.h"
#include "socket_address.h"

namespace vela::bench {

class ArrivalListener {
 public:
  using Clock = std::chrono::system_clock;
  using Pick = std::function<bool(const Bytes&)>;

  ArrivalListener(const std::string& addr, std::uint16_t port, std::uint8_t code)
      : ArrivalListener(addr, port, [code](const Bytes& bytes) {
          return bytes.size() > frame::kCodeOffset && bytes[frame::kCodeOffset] == code;
        }) {}

  ArrivalListener(const std::string& addr, std::uint16_t port, Pick pick) : pick_(std::move(pick)) {
    fd_ = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    const int on = 1;
    const sockaddr_in local = test::make_address(addr, port);
    if (fd_ < 0 || ::setsockopt(fd_, SOL_SOCKET, SO_TIMESTAMPNS, &on, sizeof on) != 0 ||
        ::bind(fd_, reinterpret_cast<const sockaddr*>(&local), sizeof local) != 0) {
      if (fd_ >= 0) ::close(fd_);
      throw std::runtime_error("cannot listen at " + addr + ":" + std::to_string(port));
    }
    thread_ = std::thread([this] { listen(); });
  }
  ~ArrivalListener() {
    stop_ = true;
    thread_.join();
    ::close(fd_);
  }
  ArrivalListener(const ArrivalListener&) = delete;
  ArrivalListener& operator=(const ArrivalListener&) = delete;

  // The arrival of frame number n (from 0), once it has come.
  std::optional<Clock::time_point> arrival(std::size_t n, std::chrono::milliseconds deadline) {
    const auto end = std::chrono::steady_clock::now() + deadline;
    while (std::chrono::steady_clock::now() < end) {
      {
        const std::lock_guard lock(mutex_);
        if (arrivals_.size() > n) return arrivals_[n];
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return std::nullopt;
  }

 private:
  void listen() {
    Bytes bytes(65536);
    alignas(cmsghdr) char control[CMSG_SPACE(sizeof(timespec))];
    while (!stop_) {
      pollfd p{fd_, POLLIN, 0};
      if (::poll(&p, 1, 20) <= 0) continue;
      iovec data{bytes.data(), bytes.size()};
      msghdr message{};
      message.msg_iov = &data;
      message.msg_iovlen = 1;
      message.msg_control = control;
      message.msg_controllen = sizeof control;
      const ssize_t got = ::recvmsg(fd_, &message, 0);
      if (got < 0) continue;
      Clock::time_point at = Clock::now();
      for (cmsghdr* c = CMSG_FIRSTHDR(&message); c != nullptr; c = CMSG_NXTHDR(&message, c)) {
        if (c->cmsg_level != SOL_SOCKET || c->cmsg_type != SCM_TIMESTAMPNS) continue;
        timespec stamp{};
        std::memcpy(&stamp, CMSG_DATA(c), sizeof stamp);
        at = Clock::time_point(std::chrono::duration_cast<Clock::duration>(std::chrono::seconds(stamp.tv_sec) +
                                                                           std::chrono::nanoseconds(stamp.tv_nsec)));
      }
      if (!pick_(Bytes(bytes.begin(), bytes.begin() + got))) continue;
      const std::lock_guard lock(mutex_);
      arrivals_.push_back(at);
    }
  }

  int fd_ = -1;
  Pick pick_;
  std::atomic<bool> stop_{false};
  std::mutex mutex_;
  std::vector<Clock::time_point> arrivals_;
  std::thread thread_;
};

}  // namespace vela::bench

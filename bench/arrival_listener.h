#pragma once
// Arrival times of the datagrams a loopback socket standing in for the
// device receives (those with one command code, or those a test picks),
// noted by a thread of its own.
#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "frame.h"
#include "udp_peer.h"

namespace vela::bench {

class ArrivalListener {
 public:
  using Clock = std::chrono::steady_clock;

  using Pick = std::function<bool(const Bytes&)>;

  ArrivalListener(const std::string& addr, std::uint16_t port, std::uint8_t code)
      : ArrivalListener(addr, port, [code](const Bytes& bytes) {
          return bytes.size() > frame::kCodeOffset && bytes[frame::kCodeOffset] == code;
        }) {}

  ArrivalListener(const std::string& addr, std::uint16_t port, Pick pick) : peer_(addr, port), pick_(std::move(pick)) {
    thread_ = std::thread([this] {
      while (!stop_) {
        const auto datagram = peer_.receive(std::chrono::milliseconds(20));
        if (!datagram || !pick_(datagram->bytes)) continue;
        const std::lock_guard lock(mutex_);
        arrivals_.push_back(datagram->at);
      }
    });
  }
  ~ArrivalListener() {
    stop_ = true;
    thread_.join();
  }

  // The arrival of frame number n (from 0), once it has come.
  std::optional<Clock::time_point> arrival(std::size_t n, std::chrono::milliseconds deadline) {
    const auto end = Clock::now() + deadline;
    while (Clock::now() < end) {
      {
        const std::lock_guard lock(mutex_);
        if (arrivals_.size() > n) return arrivals_[n];
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return std::nullopt;
  }

 private:
  test::UdpPeer peer_;
  Pick pick_;
  std::atomic<bool> stop_{false};
  std::mutex mutex_;
  std::vector<Clock::time_point> arrivals_;
  std::thread thread_;
};

}  // namespace vela::bench

#pragma once
// Arrival times of the frames with one command code at a loopback socket
// standing in for the device, noted by a thread of its own.
#include <atomic>
#include <chrono>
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

  ArrivalListener(const std::string& addr, std::uint16_t port, std::uint8_t code) : peer_(addr, port), code_(code) {
    thread_ = std::thread([this] {
      while (!stop_) {
        const auto datagram = peer_.receive(std::chrono::milliseconds(20));
        if (!datagram || datagram->bytes.size() <= frame::kCodeOffset) continue;
        if (datagram->bytes[frame::kCodeOffset] != code_) continue;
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
  std::uint8_t code_;
  std::atomic<bool> stop_{false};
  std::mutex mutex_;
  std::vector<Clock::time_point> arrivals_;
  std::thread thread_;
};

}  // namespace vela::bench

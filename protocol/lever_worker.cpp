/*
 * Runs the lever on its own thread. set_position and follow hand it positions under m_mutex, and
 * run wakes when the position differs from the last one seen. run asks lever_step what to send and
 * which event follows, then calls the sender and notifier with the lock released. After each
 * command the thread waits m_pause, so positions handed over meanwhile collapse into the latest
 * one. stop sets its flag under the lock before waking the thread, so the wait cannot miss it.
 */
#include "lever_worker.h"

#include <utility>

#include "diagnostics.h"
#include "lever_rules.h"

namespace vela {

LeverWorker::LeverWorker(std::uint8_t direction, Sender sender, Notifier notifier, std::chrono::milliseconds pause)
    : m_sender(std::move(sender)),
      m_notifier(std::move(notifier)),
      m_pause(pause),
      m_direction(direction),
      m_position(lever::start_end(direction)),
      m_previous_position(m_position) {}

LeverWorker::~LeverWorker() { stop(); }

void LeverWorker::start() {
  // start creates at most one thread; a call while the thread is running does nothing.
  if (!m_thread.joinable()) m_thread = std::thread([this] { run(); });
}

void LeverWorker::stop() {
  {
    std::lock_guard lock(m_mutex);
    m_stop = true;
  }
  m_wake.notify_all();
  if (m_thread.joinable()) m_thread.join();
}

void LeverWorker::set_position(int position) {
  {
    std::lock_guard lock(m_mutex);
    m_position = position;
  }
  m_wake.notify_all();
}

void LeverWorker::follow(int position, std::uint8_t direction, bool running) {
  std::lock_guard lock(m_mutex);
  m_position = position;
  // Setting the previous position too keeps the wait's condition false, so nothing is sent for a
  // followed position.
  m_previous_position = position;
  m_transition_running = running;
  m_direction.store(direction);
}

void LeverWorker::run() {
  diag("enter 2 \n");
  std::unique_lock lock(m_mutex);
  while (true) {
    // At rest the worker sleeps here until the lever moves or the page goes.
    m_wake.wait(lock, [this] { return m_stop || m_position != m_previous_position; });
    if (m_stop) break;
    const int current = m_position;
    const int previous = std::exchange(m_previous_position, current);
    // The command carries the direction from before the step. With d = 1, completing sends 1 and
    // 128, and only afterwards does the stored direction become 0.
    const std::uint8_t d = m_direction.load();
    const LeverStep next = lever_step(current, d, m_transition_running);
    if (next.event) {
      m_direction.store(next.event->direction);
      m_transition_running = next.event->kind == LeverEvent::Kind::Started;
    }
    // The lock is released while sending and notifying, so set_position and follow never wait on
    // the link or the notifier.
    lock.unlock();
    diag("pre = %d,cur = %d ,direction = %d\n", previous, current, d);
    m_sender(d, next.value);
    if (next.event) m_notifier(*next.event);
    lock.lock();
    m_wake.wait_for(lock, m_pause, [this] { return m_stop; });
  }
  diag("*************switcher thread 2 exit *****************************************\n");
}

LeverStep lever_step(int position, std::uint8_t direction, bool running) {
  // With direction 1 the completing end is 0 and the start end is 129. Position 100 lies between
  // them and sends 129 - 100 = 29.
  if (position == lever::completing_end(direction)) {
    const std::uint8_t flipped = direction == 1 ? 0 : 1;
    return {lever::kLastValue, LeverEvent{LeverEvent::Kind::Completed, flipped}};
  }
  if (position == lever::start_end(direction)) {
    return {lever::kFirstValue, LeverEvent{LeverEvent::Kind::Returned, direction}};
  }
  if (running) return {lever::transition_value(position, direction), std::nullopt};
  return {lever::transition_value(position, direction), LeverEvent{LeverEvent::Kind::Started, direction}};
}

}  // namespace vela

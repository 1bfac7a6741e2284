#pragma once
// The link to the device on the page as OSC subscribers hear of it, from
// the reply windows the window thread waits in (what the status line hears
// too): "up" once the device answered (or answered no), "unanswered" when a
// wait ran out, "down" when the serial port was not open or its line went
// away. Only a change is told; windows about other devices are not the
// page's link. A switcher is never asked anything but camera names, so its
// link is told only when a name is sent. Qt-free.
#include <functional>
#include <optional>
#include <string>

#include "device_types.h"
#include "reply_window.h"

namespace vela {

// The status word of a wait that ended so.
const char* link_status_word(ReplyWindowOutcome outcome);

class LinkStatusWatch : public ReplyWindowListener {
 public:
  using PageDevice = std::function<std::optional<DeviceEntry>()>;
  using Report = std::function<void(const DeviceEntry& device, const std::string& status)>;

  // Listens to this thread's reply windows for as long as it lives.
  LinkStatusWatch(PageDevice page_device, Report report);

  void window_closed(const ReplyWindow& window, ReplyWindowOutcome outcome, int elapsed_ms) override;

 private:
  PageDevice m_page_device;
  Report m_report;
  std::optional<DeviceEntry> m_device;  // whose status was told last
  std::string m_status;
  ReplyWindowListening m_listening{*this};
};

}  // namespace vela

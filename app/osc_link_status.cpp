/*
 * Turns the end of each reply window into a link status for the device on the page and reports it.
 * window_closed drops search windows and windows naming another device, maps the outcome to a
 * word, and calls the report only when the device or the word differs from the last one told. The
 * last one told is kept in m_device and m_status.
 */
#include "osc_link_status.h"

namespace vela {
namespace {

// A window names its device by type and id, and by address when it knows it.
bool same_device(const DeviceEntry& asked, const DeviceEntry& device) {
  if (asked.type != device.type || asked.id != device.id) return false;
  // An asked entry with an empty address matches a device of the same type and id at any address;
  // one with an address must match that too.
  const std::string address = asked.address_text();
  return address.empty() || address == device.address_text();
}

bool same_entry(const DeviceEntry& a, const DeviceEntry& b) {
  return a.type == b.type && a.id == b.id && a.address_text() == b.address_text();
}

}  // namespace

const char* link_status_word(ReplyWindowOutcome outcome) {
  switch (outcome) {
    case ReplyWindowOutcome::Replied:
    case ReplyWindowOutcome::Refused:
      return "up";
    case ReplyWindowOutcome::NothingAccepted:
      return "unanswered";
    case ReplyWindowOutcome::PortClosed:
      return "down";
  }
  return "unanswered";
}

LinkStatusWatch::LinkStatusWatch(PageDevice page_device, Report report)
    : m_page_device(std::move(page_device)), m_report(std::move(report)) {}

void LinkStatusWatch::window_closed(const ReplyWindow& window, ReplyWindowOutcome outcome, int) {
  if (window.kind == ReplyWindowKind::NetworkSearch || window.kind == ReplyWindowKind::SerialSearch) return;
  const std::optional<DeviceEntry> device = m_page_device();
  if (!device || !same_device(window.device, *device)) return;
  const std::string status = link_status_word(outcome);
  if (m_device && same_entry(*m_device, *device) && m_status == status) return;
  m_device = device;
  m_status = status;
  m_report(*device, status);
}

}  // namespace vela

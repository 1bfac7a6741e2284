/*
 * Turns link events into the status line's text, tone and history. Each public event method builds
 * a sentence for the operator and passes it to say, which stores it, keeps non-busy lines in a
 * bounded history and fires the change callback. The reply-window methods report a window opening,
 * waiting and closing, and a close counts unanswered windows in a row by device and purpose.
 * device_name prefers the names given by the last search through set_devices, and device_shown
 * drops a text about a device that is no longer on screen.
 */
#include "status_line_text.h"

#include <ctime>

#include "command_names.h"

namespace vela {
namespace {

// The single ellipsis character appended to waiting texts.
const char kEllipsis[] = "\u2026";

bool is_search(const ReplyWindow& window) {
  return window.kind == ReplyWindowKind::NetworkSearch || window.kind == ReplyWindowKind::SerialSearch;
}

// Zero is spelled out in words; 1 gives "1 device found" and 3 gives "3 devices found".
std::string count_of_devices(std::size_t found) {
  if (found == 0) return "No device found";
  return std::to_string(found) + (found == 1 ? " device found" : " devices found");
}

// Devices match only when type, id and address text all agree, so two serial devices with empty
// addresses match on type and id alone.
bool same_device(const DeviceEntry& a, const DeviceEntry& b) {
  return a.type == b.type && a.id == b.id && a.address_text() == b.address_text();
}

}  // namespace

std::string history_line_text(const StatusHistoryLine& line) {
  // Formats the time as local hours, minutes and seconds, then puts two spaces before the text.
  const std::time_t at = std::chrono::system_clock::to_time_t(line.at);
  std::tm local{};
  localtime_r(&at, &local);
  char clock[16] = {};
  std::strftime(clock, sizeof clock, "%H:%M:%S", &local);
  return std::string(clock) + "  " + line.text;
}

void LinkStatusText::say(std::string text, StatusTone tone, const std::optional<DeviceEntry>& about) {
  // The subject is updated even when the text repeats, so the same sentence said about another
  // device moves the line to that device.
  text_about_ = about;
  // An unchanged text and tone add no history and fire no callback.
  if (text == text_ && tone == tone_) return;
  text_ = std::move(text);
  tone_ = tone;
  // Waiting texts come and go within a moment; what they led to is kept.
  if (tone_ != StatusTone::Busy) {
    recent_.push_back({std::chrono::system_clock::now(), text_, tone_});
    // Holds the history at kRecentTexts lines by dropping the oldest one.
    if (recent_.size() > kRecentTexts) recent_.pop_front();
  }
  if (on_change_) on_change_();
}

void LinkStatusText::device_shown(const DeviceEntry& device) {
  // A text about no device, or about the device now shown, stays.
  if (!text_about_ || same_device(*text_about_, device)) return;
  text_about_.reset();
  // An empty text makes the status line paint nothing, while recent_ keeps its lines.
  text_.clear();
  tone_ = StatusTone::Idle;
  if (on_change_) on_change_();
}

std::string LinkStatusText::device_name(const DeviceEntry& device) const {
  const std::string address = device.address_text();
  for (const NamedDevice& known : devices_) {
    if (known.entry.type == device.type && known.entry.id == device.id && known.entry.address_text() == address) {
      return known.name;
    }
  }
  // A device that no search named falls back to its family and address, and an empty address reads
  // as the serial port.
  const std::string family = device_family_name(device.type);
  return family + " " + (address.empty() ? "on the serial port" : address);
}

void LinkStatusText::search_finished(std::size_t found) {
  // No device found reads as trouble, and any count above zero reads as good.
  say(count_of_devices(found), found == 0 ? StatusTone::Trouble : StatusTone::Good);
}

void LinkStatusText::search_failed(const std::string& why) { say("Search failed: " + why, StatusTone::Trouble); }

void LinkStatusText::serial_opened(const std::string& port, int baud) {
  say("Serial " + port + " at " + std::to_string(baud) + " open", StatusTone::Good);
}

void LinkStatusText::serial_open_failed(const std::string& port, const std::string& reason) {
  // The reason is added only when one is known; without it the text ends at "could not be opened".
  say("Serial " + port + " could not be opened" + (reason.empty() ? "" : ": " + reason), StatusTone::Trouble);
}

void LinkStatusText::serial_closed(const std::string& port) { say("Serial " + port + " closed", StatusTone::Idle); }

void LinkStatusText::serial_line_lost(const std::string& port) {
  say("Serial " + port + " lost: the line went away, the port is closed", StatusTone::Trouble);
}

void LinkStatusText::serial_not_open() { say("The serial port is not open", StatusTone::Trouble); }

void LinkStatusText::link_warning(const std::string& text) { say(text, StatusTone::Trouble); }

void LinkStatusText::device_note(const DeviceEntry& device, const std::string& text, StatusTone tone) {
  // The note is tied to the device, so device_shown clears it when another device comes on screen.
  say(device_name(device) + ": " + text, tone, device);
}

void LinkStatusText::window_opened(const ReplyWindow& window) {
  if (is_search(window)) {
    // A search concerns no single device, so its waiting text is not tied to one.
    say(std::string("Searching") + kEllipsis, StatusTone::Busy);
  } else {
    say(device_name(window.device) + ": " + window.purpose + kEllipsis, StatusTone::Busy, window.device);
  }
}

void LinkStatusText::window_waiting(const ReplyWindow& window, int /*remaining_ms*/) {
  // Only a search with at least one reply so far updates the text; every other window keeps the
  // text from window_opened.
  if (is_search(window) && window.found > 0) {
    say(std::string("Searching") + kEllipsis + " " + std::to_string(window.found) + " found so far", StatusTone::Busy);
  }
}

void LinkStatusText::window_closed(const ReplyWindow& window, ReplyWindowOutcome outcome, int elapsed_ms) {
  // A search's result is the main window's to tell: it knows what it listed.
  if (is_search(window) && outcome == ReplyWindowOutcome::Replied) return;
  const std::string name = device_name(window.device);
  // Texts about a search carry no device, so device_shown never clears them.
  const std::optional<DeviceEntry> about =
      is_search(window) ? std::nullopt : std::optional<DeviceEntry>(window.device);
  // A closed port is reported but does not count as a miss.
  if (outcome == ReplyWindowOutcome::PortClosed) {
    say("The serial port is not open: " + name + " was not asked for the " + window.purpose, StatusTone::Trouble,
        about);
    return;
  }
  // Misses are counted by device type, id, address and purpose, so different purposes on one
  // device count separately.
  const MissKey key{window.device.type, window.device.id, window.device.address_text(), window.purpose};
  if (outcome == ReplyWindowOutcome::Replied) {
    // A reply ends the run of misses for this device and purpose.
    misses_.erase(key);
    say(name + ": " + window.purpose + " in " + std::to_string(elapsed_ms) + " ms", StatusTone::Good, about);
    return;
  }
  if (outcome == ReplyWindowOutcome::Refused) {
    // The device answered, so this is no miss; but it said no.
    misses_.erase(key);
    say(name + ": " + window.purpose + " refused (status " + std::to_string(window.refusal_status) + ")",
        StatusTone::Trouble, about);
    return;
  }
  // Counts this miss: the first one reads plain, and the third in a row adds " (3 in a row)".
  const int in_a_row = ++misses_[key];
  std::string text =
      is_search(window) ? std::string("No answer to the search") : name + ": no answer to the " + window.purpose;
  if (in_a_row > 1) text += " (" + std::to_string(in_a_row) + " in a row)";
  say(std::move(text), StatusTone::Trouble, about);
}

void report_search(LinkStatusText& status, const std::vector<DiscoveredDevice>& found) {
  std::vector<NamedDevice> devices;
  // The names found replace the earlier list before the count is said, so later texts use them.
  for (const DiscoveredDevice& device : found) devices.push_back({device.entry, device.name});
  status.set_devices(std::move(devices));
  status.search_finished(found.size());
}

void report_serial_search(LinkStatusText& status, const SerialSearchResult& result, const DeviceEntry& entry0,
                          const std::string& name) {
  // A closed port is reported, and the device list stays as it was.
  if (!result.port_open) {
    status.serial_not_open();
    return;
  }
  const bool found = result.name_count > 0;
  // The serial device has no address; its windows name it by type and id.
  DeviceEntry serial_device;
  serial_device.type = entry0.type;
  serial_device.id = entry0.id;
  // Only a found device replaces the names; with none found the earlier list stays and the count
  // reads as trouble.
  if (found) status.set_devices({{serial_device, name}});
  status.search_finished(found ? 1 : 0);
}

}  // namespace vela

#pragma once
// Devices the panel knows without a search: those given with --add-device,
// and with --remember-devices those found or used in earlier runs, kept in
// $XDG_CONFIG_HOME/vela-panel/devices.conf. A remembered device is "not yet
// seen" until a search of this run finds it.
#include <QString>
#include <optional>
#include <string>
#include <vector>

#include "device_types.h"

namespace vela {

struct DiscoveredDevice;

struct KnownDevice {
  DeviceEntry entry;
  std::string name;  // raw bytes, one character per byte; may be empty
  bool seen = true;

  bool same_device(const DeviceEntry& other) const;
  // The device list line: "<name>_<address>" (the address alone without a
  // name), " (not yet seen)" after it for a device no search has found yet.
  QString list_text() const;
};

// Reads "TYPE:ID@ADDR[:NAME]", type and id in hex ("81:1@127.0.0.2:Router").
// The reason when the text is no such device, or its address may not
// receive a command.
std::optional<QString> parse_added_device(const QString& text, KnownDevice& device);

// "TYPE:ID@ADDR" of a device entry, as --add-device takes it.
QString device_key(const DeviceEntry& entry);

// The known devices of this run, in list order: the added ones first, then
// the remembered ones. With remembering off nothing is read or written.
class KnownDevices {
 public:
  KnownDevices(std::vector<KnownDevice> added, bool remember);

  const std::vector<KnownDevice>& devices() const { return m_devices; }
  // The device whose page opens at start-up: the first added one, otherwise
  // the last one used; -1 for none.
  int start_index() const { return m_start_index; }
  // A search found these: remembered ones among them become seen, new ones
  // are remembered.
  void found_by_search(const std::vector<DiscoveredDevice>& found);
  // The page of this device opened: it is the one to reopen next time.
  void used(const DeviceEntry& entry);

  // Where remembered devices are kept.
  static QString settings_path();

 private:
  void add(const KnownDevice& device);
  void store() const;

  std::vector<KnownDevice> m_devices;
  QString m_last_used;  // device_key of the last device used
  int m_start_index = -1;
  bool m_remember = false;
};

}  // namespace vela

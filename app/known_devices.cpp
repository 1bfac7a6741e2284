/*
 * Keeps the list of devices the panel knows without searching and saves it as an INI file through
 * QSettings. Devices added on the command line come first. With remembering on, the constructor
 * then reads the stored entries and runs each one through parse_added_device, so a stored entry
 * meets the same rules as a typed one. It marks those entries unseen and writes the merged list
 * back. found_by_search and used update the list or the last-used key, then store again. A device
 * is identified by its type, id and address text, both in same_device and in the stored key.
 */
#include "known_devices.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>

#include "device_address_check.h"
#include "network_search.h"

namespace vela {
namespace {

const QString kDevicesGroup = QStringLiteral("devices");
const QString kLastUsedKey = QStringLiteral("last_used");

// Upper-case hex without padding: 10 gives "A" and 0x81 gives "81"; read_hex_byte reads both back.
QString hex(std::uint8_t value) { return QString::number(value, 16).toUpper(); }

// One or two hex digits.
std::optional<std::uint8_t> read_hex_byte(const QString& text) {
  // The pattern allows at most two digits, so the value is at most 255 and the cast loses nothing:
  // "1" and "0a" pass, while "100" and "" fail.
  static const QRegularExpression kHexByte(QStringLiteral("^[0-9A-Fa-f]{1,2}$"));
  if (!kHexByte.match(text).hasMatch()) return std::nullopt;
  return static_cast<std::uint8_t>(text.toUInt(nullptr, 16));
}

}  // namespace

bool KnownDevice::same_device(const DeviceEntry& other) const {
  return entry.type == other.type && entry.id == other.id && entry.address_text() == other.address_text();
}

QString KnownDevice::list_text() const {
  const std::string address = entry.address_text();
  const std::string text = name.empty() ? address : name + "_" + address;
  // Latin-1 maps each stored byte to one character, matching the one-byte-per-character name.
  QString line = QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
  if (!seen) line += QStringLiteral(" (not yet seen)");
  return line;
}

std::optional<QString> parse_added_device(const QString& text, KnownDevice& device) {
  static const QRegularExpression kForm(QStringLiteral("^([^:@]*):([^:@]*)@([^:]*)(?::(.*))?$"));
  const QRegularExpressionMatch match = kForm.match(text);
  if (!match.hasMatch()) return QStringLiteral("wants TYPE:ID@ADDR[:NAME]");
  const std::optional<std::uint8_t> type = read_hex_byte(match.captured(1));
  if (!type) return QStringLiteral("wants the type in hex, 00 to FF");
  const std::optional<std::uint8_t> id = read_hex_byte(match.captured(2));
  if (!id) return QStringLiteral("wants the id in hex, 00 to FF");
  const std::string address = match.captured(3).toStdString();
  if (const auto refused = refuse_device_address(address)) {
    return QStringLiteral("address '%1': %2").arg(match.captured(3), QString::fromStdString(*refused));
  }
  // The out-parameter is written only after every check has passed, so a refused text leaves it
  // untouched.
  device = {};
  device.entry.type = *type;
  device.entry.id = *id;
  device.entry.set_address(address);
  device.name = match.captured(4).toLatin1().toStdString();
  return std::nullopt;
}

QString device_key(const DeviceEntry& entry) {
  return QStringLiteral("%1:%2@%3").arg(hex(entry.type), hex(entry.id), QString::fromStdString(entry.address_text()));
}

QString KnownDevices::settings_path() {
  return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
         QStringLiteral("/vela-panel/devices.conf");
}

KnownDevices::KnownDevices(std::vector<KnownDevice> added, bool remember) : m_remember(remember) {
  for (const KnownDevice& device : added) add(device);
  // When any device was added, the first one starts, and the last-used lookup below is skipped.
  if (!m_devices.empty()) m_start_index = 0;
  if (!m_remember) return;
  QSettings settings(settings_path(), QSettings::IniFormat);
  const int count = settings.beginReadArray(kDevicesGroup);
  for (int i = 0; i < count; ++i) {
    settings.setArrayIndex(i);
    // Key and name are joined back into the command-line form so parse_added_device checks them. A
    // missing name gives a trailing colon, which parses as an empty name.
    const QString text = settings.value(QStringLiteral("key")).toString() + QStringLiteral(":") +
                         settings.value(QStringLiteral("name")).toString();
    KnownDevice device;
    // An entry edited by hand into a broadcast address is not taken.
    if (parse_added_device(text, device)) continue;
    device.seen = false;
    // add drops duplicates of devices already listed and anything past kDeviceTableSize.
    add(device);
  }
  settings.endArray();
  m_last_used = settings.value(kLastUsedKey).toString();
  if (m_start_index < 0) {
    for (std::size_t i = 0; i < m_devices.size(); ++i) {
      // Compared as text, so the stored last_used must match device_key's form exactly.
      if (device_key(m_devices[i].entry) == m_last_used) m_start_index = static_cast<int>(i);
    }
  }
  // Written back at once, so entries refused on reading or dropped as duplicates leave the file.
  store();
}

void KnownDevices::add(const KnownDevice& device) {
  // A full table or an already listed device is ignored without notice, so the first copy keeps
  // its name and seen state.
  if (m_devices.size() >= kDeviceTableSize) return;
  for (const KnownDevice& known : m_devices) {
    if (known.same_device(device.entry)) return;
  }
  m_devices.push_back(device);
}

void KnownDevices::found_by_search(const std::vector<DiscoveredDevice>& found) {
  for (const DiscoveredDevice& device : found) {
    bool known = false;
    for (KnownDevice& remembered : m_devices) {
      if (!remembered.same_device(device.entry)) continue;
      remembered.seen = true;
      // The name from the search replaces any remembered or typed name.
      remembered.name = device.name;
      known = true;
    }
    // New devices are added only with remembering on; otherwise a search changes only devices
    // already listed.
    if (!known && m_remember) add({device.entry, device.name, true});
  }
  store();
}

void KnownDevices::used(const DeviceEntry& entry) {
  m_last_used = device_key(entry);
  store();
}

void KnownDevices::store() const {
  if (!m_remember) return;
  // The config folder is created first, in case this is the first store.
  QDir().mkpath(QFileInfo(settings_path()).path());
  QSettings settings(settings_path(), QSettings::IniFormat);
  // The array is written with the current size, so a later read takes exactly this many entries.
  settings.beginWriteArray(kDevicesGroup, static_cast<int>(m_devices.size()));
  for (std::size_t i = 0; i < m_devices.size(); ++i) {
    settings.setArrayIndex(static_cast<int>(i));
    settings.setValue(QStringLiteral("key"), device_key(m_devices[i].entry));
    settings.setValue(QStringLiteral("name"), QString::fromLatin1(m_devices[i].name.data(),
                                                                  static_cast<qsizetype>(m_devices[i].name.size())));
  }
  settings.endArray();
  settings.setValue(kLastUsedKey, m_last_used);
}

}  // namespace vela

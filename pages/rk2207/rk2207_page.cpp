/*
 * Shows and changes an RK2207 device's show mode, keeping the mode and its provenance in the page
 * context's rk2207 record. On opening it reads the device's state back; a received mode goes
 * through the same apply path as a mode button, but with sending suppressed, so the panel records
 * it without sending it back. The facts list gives the device address, output format, PIP channels
 * and loop state, or dashes for all but the address while no report is known.
 */
#include "rk2207/rk2207_page.h"

#include <utility>

#include "diagnostics.h"
#include "page_context.h"
#include "rk2207_exchanges.h"
#include "rk2207_show_modes.h"
#include "show_mode_changes.h"

namespace {

// Codes without a name print as their number, e.g. code 5 gives "CODE 5".
QString output_format_text(std::uint8_t code) {
  switch (code) {
    case 0:
      return QStringLiteral("1080P60");
    case 1:
      return QStringLiteral("1080P50");
    case 2:
      return QStringLiteral("1080P30");
    case 3:
      return QStringLiteral("1080P25");
    case 7:
      return QStringLiteral("720P60");
    case 8:
      return QStringLiteral("720P50");
    default:
      return QStringLiteral("CODE %1").arg(code);
  }
}

// Channel 0 prints as a dash; any other n prints as "CH n", e.g. 2 gives "CH 2".
QString channel_text(std::uint8_t channel) {
  return channel == 0 ? QStringLiteral("\u2014") : QStringLiteral("CH %1").arg(channel);
}

}  // namespace

Rk2207Page::Rk2207Page(vela::PageContext& context, QWidget* parent)
    : vela::ShowModePage(QStringLiteral("Rk2207Page"), kTemplateId, {kPreviewAnchorId, kGroupBoxId}, context, parent) {
  m_enter_is_silent = true;
  show_all_keys_unselected();
  read_back();
}

void Rk2207Page::read_back() {
  // An empty optional means the read gave no mode; the record is reached through the context again
  // on the next line.
  const std::optional<std::uint8_t> mode = vela::rk2207_exchanges::read_state(m_context.m_link, m_context.rk2207());
  vela::Rk2207State& record = m_context.rk2207();
  if (!mode) {
    // Whatever this device showed before is no longer known.
    record.show_mode_origin.forget();
    record.reported_origin.forget();
    return;
  }
  // Consumed by apply_show_mode's std::exchange, so the received mode is recorded with send false.
  m_suppress_send = true;
  // The received mode always counts as a change.
  record.show_mode = 0xFF;
  apply_show_mode(*mode);
  // The shown mode takes the time the device's report was confirmed, so its origin stands for the
  // read-back and not for this call.
  record.show_mode_origin.confirm(record.reported_origin.confirmed_at());
  // A mode equal to the marker applied nothing and left the flag set.
  m_suppress_send = false;
}

void Rk2207Page::on_mode_button(int mode) { apply_show_mode(static_cast<std::uint8_t>(mode)); }

void Rk2207Page::apply_show_mode(std::uint8_t mode) {
  // Reselecting the current mode neither sends nor records anything, and m_suppress_send is left
  // untouched.
  if (mode == m_context.rk2207().show_mode) return;
  // Reading and clearing the flag in one step makes suppression cover exactly one change, so a
  // button press after a read-back always sends.
  const bool send = !std::exchange(m_suppress_send, false);
  vela::show_mode_changes::choose_rk2207(m_context.m_link, m_context.rk2207(), m_context.rk2207_window_slots(),
                                         m_context.record_changes(), mode, send);
}

const vela::WindowSlots* Rk2207Page::window_slots() const {
  return &m_context.rk2207_window_slots();
}

int Rk2207Page::shown_mode() const {
  return m_context.rk2207().show_mode;
}

const vela::Provenance& Rk2207Page::shown_mode_origin() const { return m_context.rk2207().show_mode_origin; }

QString Rk2207Page::device_caption() const { return QStringLiteral("RK2207   \u00b7   4 CHANNELS"); }

QStringList Rk2207Page::device_facts() const {
  const vela::Rk2207State& record = m_context.rk2207();
  const vela::DeviceEntry* device = m_context.m_link.current_device();
  const QString device_line =
      QStringLiteral("DEVICE   %1").arg(device ? QString::fromStdString(device->address_text()) : "\u2014");
  // Until a report is known the record's output, PIP and loop fields are not trusted for display,
  // so each shows a dash.
  if (!record.reported_origin.known()) {
    const QString dash = QStringLiteral("\u2014");
    return {device_line, QStringLiteral("OUTPUT   %1").arg(dash), QStringLiteral("PIP   %1").arg(dash),
            QStringLiteral("LOOP   %1").arg(dash)};
  }
  return {device_line, QStringLiteral("OUTPUT   %1").arg(output_format_text(record.output_format)),
          QStringLiteral("PIP   %1  /  %2").arg(channel_text(record.pip_child_ch[0]), channel_text(record.pip_child_ch[1])),
          QStringLiteral("LOOP   %1").arg(record.loop_state ? "ON" : "OFF")};
}

/*
 * Builds the LM5530 show-mode page on ShowModePage. The mode, its origin and the window slots live
 * in the context's shared Lm5530State, not in the page, and are read back from there. Mode choices
 * go through show_mode_changes::choose_lm5530 together with the link and the record-changes
 * notifier.
 */
#include "lm5530/lm5530_page.h"

#include "lm5530_protocol.h"
#include "page_context.h"
#include "show_mode_changes.h"

Lm5530Page::Lm5530Page(vela::PageContext& context, QWidget* parent)
    : vela::ShowModePage(QStringLiteral("Lm5530Page"), kTemplateId, {kPreviewAnchorId, kGroupBoxId}, context, parent) {
  show_all_keys_unselected();
  // Whatever the device shows, the page starts from the quad split and
  // tells the device nothing until the operator picks a mode.
  vela::Lm5530State& state = context.lm5530();
  // The mode, the key and the window slots are all set for mode 0 together, so they agree; the
  // origin is forgotten.
  state.show_mode = 0;
  state.show_mode_origin.forget();
  show_mode_key(0, true);
  state.window_slots = vela::lm5530::show_mode_slots(0);
}

// The button's int is narrowed to uint8_t.
void Lm5530Page::on_mode_button(int mode) { choose_show_mode(static_cast<std::uint8_t>(mode)); }

void Lm5530Page::choose_show_mode(std::uint8_t mode) {
  vela::show_mode_changes::choose_lm5530(m_context.m_link, m_context.lm5530(), m_context.record_changes(), mode);
}

const vela::WindowSlots* Lm5530Page::window_slots() const {
  return &m_context.lm5530().window_slots;
}

int Lm5530Page::shown_mode() const {
  return m_context.lm5530().show_mode;
}

const vela::Provenance& Lm5530Page::shown_mode_origin() const { return m_context.lm5530().show_mode_origin; }

QString Lm5530Page::device_caption() const { return QStringLiteral("LM5530   \u00b7   4 CHANNELS"); }

QStringList Lm5530Page::device_facts() const {
  const vela::LinkSession& link = m_context.m_link;
  // Serial shows whether the port is open; network shows the current device's address, or a dash
  // when there is none.
  if (link.connection_mode() == vela::connection_mode::kSerial) {
    return {QStringLiteral("LINK   SERIAL"),
            QStringLiteral("PORT   %1")
                .arg(link.serial_port().is_open() ? QStringLiteral("OPEN") : QStringLiteral("CLOSED"))};
  }
  const vela::DeviceEntry* device = link.current_device();
  return {QStringLiteral("LINK   NETWORK"),
          QStringLiteral("DEVICE   %1").arg(device ? QString::fromStdString(device->address_text()) : "\u2014")};
}

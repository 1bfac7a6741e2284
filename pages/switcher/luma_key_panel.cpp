/*
 * Builds the luma key sub-page on the shared keyer layout. The bars show 16 until the record's
 * luma colour is followed, and a bar let go sends its channel of the luma colour, then shows the
 * sent value in its edit.
 */
#include "switcher/luma_key_panel.h"

#include "page_context.h"
#include "switcher_tables.h"

namespace {

// Ids in `KeyerControls` order: group box, source list, keyer, first bar id, first bar top.
constexpr vela::KeyerControls kControls{1168, 1174, vela::switcher_settings_changes::Keyer::Luma, 1175, 106};
constexpr int kStartValue = 16;

}  // namespace

LumaKeyPanel::LumaKeyPanel(vela::PageContext& context, QWidget* parent)
    : SwitcherKeyerSubPage(context, parent, kTemplateId, kControls) {
  bars().show_values(kStartValue, kStartValue, kStartValue);
  follow_colour([this] { return vela::switcher::luma_colour(m_context.switcher()); });
}

void LumaKeyPanel::on_released(int channel, int position) {
  vela::switcher_settings_changes::set_luma_colour(m_context.m_link, m_context.switcher(), m_context.record_changes(),
                                                   channel, static_cast<std::uint8_t>(position));
  // Only the edit is written; the bar is already where the hand let it go.
  show_sent_colour(channel, position);
}

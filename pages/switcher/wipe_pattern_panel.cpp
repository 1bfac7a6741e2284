/*
 * Builds the nine wipe-pattern buttons, placing and skinning each from its kWipePatterns entry.
 * follow keeps their lighting in step with the switcher record's wipe_pattern. A click sends the
 * new pattern through switcher_settings_changes and leaves the relighting to the record's notice.
 */
#include "switcher/wipe_pattern_panel.h"

#include "skin_button.h"
#include "control_id.h"
#include "page_context.h"
#include "switcher_settings_changes.h"
#include "switcher/switcher_settings_bitmaps.h"

namespace {
constexpr int kGroupBoxId = 1167;
}

WipePatternPanel::WipePatternPanel(vela::PageContext& context, QWidget* parent)
    : SwitcherSettingsSubPage(context, parent, kTemplateId, kGroupBoxId) {
  // The bitmaps are registered before any button is given one.
  vela::register_switcher_settings_bitmaps();
  // The sub-page always opens on pattern 0, whatever the switcher uses.
  context.switcher().wipe_pattern = 0;
  for (int t = 0; t < kPatternCount; ++t) {
    const vela::WipePattern& pattern = vela::kWipePatterns[static_cast<std::size_t>(t)];
    auto* button = new SkinButton(this);
    vela::set_control_id(button, pattern.control_id);
    button->setup_skinned(QRect(pattern.place, vela::kWipePatternSize),
                          t == 0 ? pattern.lit_bitmap : pattern.normal_bitmap);
    connect(button, &QAbstractButton::clicked, this, [this, t] { on_pattern(t); });
    m_pattern_buttons[static_cast<std::size_t>(t)] = button;
  }
  // The getter reads the record and light repaints every button, so a change made from anywhere
  // shows here.
  follow([this] { return m_context.switcher().wipe_pattern; }, [this](int pattern) { light(pattern); });
}

void WipePatternPanel::light(int lit) {
  for (int t = 0; t < kPatternCount; ++t) {
    const vela::WipePattern& pattern = vela::kWipePatterns[static_cast<std::size_t>(t)];
    // A value outside 0 to 8 lights no button.
    pattern_button(t)->set_bitmap(t == lit ? pattern.lit_bitmap : pattern.normal_bitmap);
  }
}

void WipePatternPanel::on_pattern(int t) {
  vela::SwitcherState& state = m_context.switcher();
  // Clicking the pattern that is already lit sends nothing.
  if (t == state.wipe_pattern) return;
  // The frame leaves first; the keys light from the record's notice.
  vela::switcher_settings_changes::set_wipe_pattern(m_context.m_link, state, m_context.record_changes(),
                                                    static_cast<std::uint8_t>(t));
}

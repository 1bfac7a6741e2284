/*
 * Builds what the luma and chroma key sub-pages share: a source list and three colour bars.
 * Choosing a source sends it for the keyer named in `KeyerControls`, and letting go of a bar calls
 * the subclass's `on_released` with the channel. The list follows the record's source for that
 * keyer. Each subclass calls `follow_colour` with a reader of its own key colour, so the bars
 * follow the record too.
 */
#include "switcher/switcher_keyer_sub_page.h"

#include "drop_down_list.h"
#include "page_context.h"
#include "switcher/switcher_settings_widgets.h"
#include "track_bar.h"

namespace vela {

namespace {
constexpr int kSourceRowTop = 28;
}

SwitcherKeyerSubPage::SwitcherKeyerSubPage(PageContext& context, QWidget* parent, int template_id,
                                           const KeyerControls& controls)
    : SwitcherSettingsSubPage(context, parent, template_id, controls.group_box_id), m_controls(controls) {
  const switcher_widgets::ListRow source = switcher_widgets::list_row(kSourceRowTop);
  switcher_widgets::make_caption(this, QStringLiteral("Video Source"), source.caption);
  // `activated` fires only on the operator's choice, so the quiet selection from the record does
  // not send it back.
  m_source_list = switcher_widgets::make_list(this, controls.source_list_id, source.list,
                                              switcher_widgets::source_list_items(switcher::SourceListStyle::spaced));
  connect(m_source_list, &QComboBox::activated, this, &SwitcherKeyerSubPage::on_source_chosen);
  follow(
      [this] {
        const SwitcherState& state = m_context.switcher();
        // The keyer in the controls decides which of the record's two sources the list shows.
        return m_controls.keyer == switcher_settings_changes::Keyer::Luma ? state.luma_key_source
                                                                          : state.chroma_key_source;
      },
      [this](int source) { switcher_widgets::select_quietly(m_source_list, source); });

  m_bars.create(this, controls.first_bar_id, controls.first_bar_top);
  for (int c = 0; c < ColourBars::kChannels; ++c) {
    // The channel index is captured, so each bar reports as red (0), green (1) or blue (2).
    connect(m_bars.bars[c], &TrackBar::released_by_mouse, this, [this, c](int position) { on_released(c, position); });
  }
}

void SwitcherKeyerSubPage::on_source_chosen(int index) {
  // An index of -1 (no item) sends nothing.
  if (index < 0) return;
  switcher_settings_changes::set_keyer_source(m_context.m_link, m_context.switcher(), m_context.record_changes(),
                                              m_controls.keyer, static_cast<std::uint8_t>(index));
}

void SwitcherKeyerSubPage::show_sent_colour(int channel, int position) { m_bars.show_edit(channel, position); }

void SwitcherKeyerSubPage::follow_colour(std::function<switcher::KeyColour()> colour) {
  for (int c = 0; c < ColourBars::kChannels; ++c) {
    // Each of the three readers calls `colour` afresh and takes only its own channel, so each bar
    // follows its own value.
    follow([colour, c] { return colour().channel(c); }, [this, c](int value) { m_bars.show_value(c, value); });
  }
}

}  // namespace vela

/*
 * Adds a chroma type list to the keyer sub-page and keeps the list and the colour bars in step
 * with the switcher record. On opening it writes the chroma presets into the record, then shows
 * the type the record keeps and that type's colour. The follow and follow_colour callbacks re-read
 * the kept type and its colour when the record changes elsewhere. Choosing a type shows its stored
 * colour and sends the choice; releasing a bar sends that channel's value and shows it as sent.
 */
#include "switcher/chroma_key_panel.h"

#include "drop_down_list.h"
#include "page_context.h"
#include "switcher_tables.h"
#include "switcher/switcher_settings_widgets.h"
#include "track_bar.h"

namespace {

namespace sw = vela::switcher;
namespace widgets = vela::switcher_widgets;

namespace changes = vela::switcher_settings_changes;

constexpr vela::KeyerControls kControls{1173, 1178, changes::Keyer::Chroma, 1170, 160};
constexpr int kTypeListId = 1179;
constexpr int kTypeRowTop = 84;

}  // namespace

ChromaKeyPanel::ChromaKeyPanel(vela::PageContext& context, QWidget* parent)
    : SwitcherKeyerSubPage(context, parent, kTemplateId, kControls) {
  const widgets::ListRow type = widgets::list_row(kTypeRowTop);
  widgets::make_caption(this, QStringLiteral("Chorma Type"), type.caption);
  QStringList type_names;
  for (const char* name : sw::kChromaKeyTypeNames) type_names << QString::fromLatin1(name);
  m_type_list = widgets::make_list(this, kTypeListId, type.list, type_names);
  connect(m_type_list, &QComboBox::activated, this, &ChromaKeyPanel::on_type_chosen);

  // Both key colours start again from their presets; the page opens on the
  // key colour the record keeps, so a release is stored where it is shown.
  sw::write_chroma_presets(context.switcher());
  const int kept = changes::kept_chroma_type(context.switcher());
  // Set directly rather than quietly, since activated fires only on the operator's choice, so
  // nothing is sent here.
  m_type_list->setCurrentIndex(kept);
  show_type_colours(kept);
  follow([this] { return changes::kept_chroma_type(m_context.switcher()); },
         [this](int type) { widgets::select_quietly(m_type_list, type); });
  follow_colour([this] {
    const vela::SwitcherState& state = m_context.switcher();
    return sw::chroma_colour(state, changes::kept_chroma_type(state));
  });
}

void ChromaKeyPanel::show_type_colours(int type) {
  const sw::KeyColour colour = sw::chroma_colour(m_context.switcher(), type);
  bars().show_values(colour.red, colour.green, colour.blue);
}

void ChromaKeyPanel::on_type_chosen(int type) {
  // Keeps an index outside the type table from reaching the colour lookup or the link.
  if (type < 0 || type >= sw::kChromaKeyTypeCount) return;
  show_type_colours(type);
  changes::set_chroma_type(m_context.m_link, m_context.switcher(), m_context.record_changes(), type);
}

void ChromaKeyPanel::on_released(int channel, int position) {
  changes::set_chroma_colour(m_context.m_link, m_context.switcher(), m_context.record_changes(), channel,
                             static_cast<std::uint8_t>(position));
  show_sent_colour(channel, position);
}

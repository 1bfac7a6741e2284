/*
 * Builds the picture-in-picture sub-page from two tables: four drop-down lists and three window
 * rows, each row with a bar and an edit. It also adds a height bar and caption that stay hidden. A
 * list choice made by the operator and a bar let go by the mouse go out through
 * `switcher_settings_changes`, which stores and sends them. `follow_record` registers a reader and
 * a display call for each list and window value, so changes made elsewhere move the widgets
 * quietly.
 */
#include "switcher/pip_panel.h"

#include <QLabel>
#include <QLineEdit>

#include "drop_down_list.h"
#include "page_context.h"
#include "switcher_settings_changes.h"
#include "switcher_tables.h"
#include "switcher/switcher_settings_widgets.h"
#include "track_bar.h"

namespace {

namespace sw = vela::switcher;
namespace widgets = vela::switcher_widgets;

constexpr int kGroupBoxId = 1169;
// List row i sits at 24 + 48·i (24, 72, 120, 168). Bar row v sits at 222 + 54·v (222, 276, 330).
// The hidden height row comes next, at 384.
constexpr int kFirstListTop = 24;
constexpr int kListPitch = 48;
constexpr int kFirstBarTop = 222;
constexpr int kBarPitch = 54;
constexpr int kHeightBarId = 1173;
constexpr int kHeightMaximum = 1080;
constexpr int kHeightTick = 9;

struct ListInfo {
  int id;
  const char* caption;
};
// In the order of the switcher's PIP lists (kPipListCodes).
constexpr ListInfo kLists[PipPanel::kListCount] = {
    {1183, "Video Source"},
    {1180, "Border Enable"},
    {1181, "Border Color"},
    {1182, "Border Width"},
};

struct WindowValueInfo {
  int bar_id;
  int edit_id;
  const char* caption;
};
constexpr WindowValueInfo kWindowValues[PipPanel::kWindowValueCount] = {
    {1170, 1040, "Window X Pos"},
    {1171, 1041, "Window Y Pos"},
    {1172, 1042, "Window Width"},
};

// Maps a list's index in `kLists` to its items; the default covers index 3, the border width, and
// any higher index.
QStringList list_items(int list) {
  QStringList items;
  switch (list) {
    case 0:
      return widgets::source_list_items(sw::SourceListStyle::spaced);
    case 1:
      for (const char* name : sw::kBorderEnableNames) items << QString::fromLatin1(name);
      return items;
    case 2:
      for (const char* name : sw::kBorderColourNames) items << QString::fromLatin1(name);
      return items;
    default:
      // The items are numbered, `kBorderWidthCount` of them.
      return widgets::numbered_items(sw::kBorderWidthCount);
  }
}

}  // namespace

PipPanel::PipPanel(vela::PageContext& context, QWidget* parent)
    : SwitcherSettingsSubPage(context, parent, kTemplateId, kGroupBoxId) {
  for (int i = 0; i < kListCount; ++i) {
    const widgets::ListRow row = widgets::list_row(kFirstListTop + i * kListPitch);
    widgets::make_caption(this, QString::fromLatin1(kLists[i].caption), row.caption);
    m_lists[i] = widgets::make_list(this, kLists[i].id, row.list, list_items(i));
    // `activated` fires only on the operator's choice, so `select_quietly` from the record never
    // sends anything back.
    connect(m_lists[i], &QComboBox::activated, this, [this, i](int index) { on_list_chosen(i, index); });
  }
  for (int v = 0; v < kWindowValueCount; ++v) {
    const widgets::BarRow row = widgets::bar_row(kFirstBarTop + v * kBarPitch);
    widgets::make_caption(this, QString::fromLatin1(kWindowValues[v].caption), row.caption);
    m_edits[v] = widgets::make_value_edit(this, kWindowValues[v].edit_id, row.edit, QStringLiteral("0"));
    m_bars[v] = widgets::make_track_bar(this, kWindowValues[v].bar_id, row.bar, sw::kPipBarMaximum);
    // Only a mouse release sends; the edit is written in `on_released` from the stored value.
    connect(m_bars[v], &vela::TrackBar::released_by_mouse, this, [this, v](int position) { on_released(v, position); });
  }
  // The window height has a bar of its own that is never shown and sends nothing.
  const widgets::BarRow hidden = widgets::bar_row(kFirstBarTop + kWindowValueCount * kBarPitch);
  widgets::make_caption(this, QStringLiteral("Window Height"), hidden.caption)->hide();
  // The height bar has a range of 1080 with a tick of 9, but nothing is connected to it.
  m_height_bar = widgets::make_track_bar(this, kHeightBarId, hidden.bar, kHeightMaximum, kHeightTick);
  m_height_bar->hide();
  // This runs after every list, bar and edit exists, because the display calls index those arrays.
  follow_record();
}

void PipPanel::follow_record() {
  for (int i = 0; i < kListCount; ++i) {
    follow([this, i] { return sw::pip_list_field(m_context.switcher(), i); },
           [this, i](int item) { widgets::select_quietly(m_lists[i], item); });
  }
  for (int v = 0; v < kWindowValueCount; ++v) {
    follow([this, v] { return sw::pip_window_field(m_context.switcher(), v); },
           [this, v](int pixels) { show_window_value(v, pixels); });
  }
}

void PipPanel::show_window_value(int value_index, int pixels) {
  // The pixel value is divided by the value's scale, rounding down. For example, with a scale of
  // 4, 1001 pixels gives position 250.
  const int position = pixels / sw::kPipScales[static_cast<std::size_t>(value_index)];
  // The edit changes only when `move_quietly` reports the bar moved, so the edit and its bar stay
  // together.
  if (widgets::move_quietly(m_bars[value_index], position)) m_edits[value_index]->setText(QString::number(pixels));
}

void PipPanel::on_list_chosen(int list, int index) {
  // An index of -1 (no item) sends nothing.
  if (index < 0) return;
  vela::switcher_settings_changes::set_pip_list(m_context.m_link, m_context.switcher(), m_context.record_changes(),
                                                list, static_cast<std::uint8_t>(index));
}

void PipPanel::on_released(int value_index, int position) {
  vela::switcher_settings_changes::set_pip_window(m_context.m_link, m_context.switcher(), m_context.record_changes(),
                                                  value_index, position);
  // The edit shows the pixel value the record now holds, not the raw bar position.
  m_edits[value_index]->setText(QString::number(sw::pip_window_field(m_context.switcher(), value_index)));
}

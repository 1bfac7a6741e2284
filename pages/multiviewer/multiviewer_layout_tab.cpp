/*
 * Builds the multiviewer CONTROL sub-page: a key per layout on the left, and sixteen window source
 * lists in two columns of eight on the right. On a ten-window model the constructor hides the
 * sixteen-window key and windows 11 to 16, then marks the stored layout and each window's stored
 * source without signals. select_layout keeps the shown layout in m_layout_selection, swaps the
 * key pictures, enables only the windows within the layout's window count, and sends the layout
 * only when one was already marked. Choosing a source sends it through the window-change helper,
 * with the window and input both 1-based.
 */
#include "multiviewer/multiviewer_layout_tab.h"

#include <QComboBox>
#include <QLabel>
#include <QSignalBlocker>

#include "skin_button.h"
#include "control_id.h"
#include "diagnostics.h"
#include "drop_down_list.h"
#include "multiviewer/multiviewer_preview_host.h"
#include "multiviewer/multiviewer_bitmaps.h"
#include "multiviewer_exchanges.h"
#include "multiviewer_settings_changes.h"
#include "multiviewer_window_changes.h"
#include "multiviewer_protocol.h"
#include "page_context.h"

namespace {

namespace mv = vela::multiviewer;
namespace bitmap = vela::multiviewer_bitmap;

constexpr int kGroupBoxId = 1028;
constexpr int kFirstLayoutButtonId = 1032;
constexpr int kFirstCaptionId = 1075;
constexpr int kFirstSourceListId = 1101;
// Index of the sixteen-window layout in the layout table; its key is hidden on ten-window models.
constexpr int kSixteenWindowIndex = 6;

constexpr std::array<QPoint, mv::kLayoutCount> kLayoutButtonAt = {
    {{40, 60}, {140, 60}, {40, 130}, {140, 130}, {40, 200}, {140, 200}, {40, 270}}};

// Window sources: two columns of eight, caption over list.
constexpr int kSourceColumnX[2] = {254, 366};
constexpr int kSourceTop = 22;
constexpr int kSourceRowPitch = 48;
constexpr QSize kSourceListSize(102, 26);

// Single-digit numbers get one more space so the labels line up, for example "WIN   9" and "WIN
// 10".
QString window_caption_text(int window) {
  return window < 10 ? QStringLiteral("WIN   %1").arg(window) : QStringLiteral("WIN  %1").arg(window);
}

}  // namespace

MultiviewerLayoutTab::MultiviewerLayoutTab(vela::MultiviewerPreviewHost& container, QWidget* parent)
    : MultiviewerSubPageBase(container, parent, kTemplateId, kGroupBoxId) {
  set_separator_lines({QLine(240, 20, 240, 400)});
  create_controls();
  const vela::MultiviewerState& state = m_context.multiviewer();
  const bool ten_windows = m_context.m_model_window_count == 10;
  m_layout_buttons[kSixteenWindowIndex]->setVisible(!ten_windows);
  // mode_type is 0-based, while selections are 1-based.
  select_layout(state.m_settings.mode_type + 1);
  for (int w = 1; w <= 16; ++w) {
    QComboBox* list = source_list(w);
    const QSignalBlocker quiet(list);
    const int source = state.m_window_source[w - 1];
    // A stored source from 1 to count selects item source - 1, so source 5 selects "SDI 5" at
    // index 4. Zero or an out-of-range value leaves the list empty.
    list->setCurrentIndex(source >= 1 && source <= list->count() ? source - 1 : -1);
    list->setVisible(!(ten_windows && w > 10));
    window_caption(w)->setVisible(!(ten_windows && w > 10));
  }
}

void MultiviewerLayoutTab::create_controls() {
  for (int i = 0; i < mv::kLayoutCount; ++i) {
    auto* button = new SkinButton(this);
    vela::set_control_id(button, kFirstLayoutButtonId + i);
    button->setup_skinned(QRect(kLayoutButtonAt[i], bitmap::layout_size), bitmap::layout_normal(i));
    button->setToolTip(QString::fromUtf8(mv::kLayouts[i].text));
    connect(button, &QAbstractButton::clicked, this, [this, i] { on_layout_button(i); });
    m_layout_buttons[i] = button;
  }
  for (int w = 1; w <= 16; ++w) {
    // Windows 1 to 8 fill column 0 and windows 9 to 16 fill column 1. For example, window 11 is
    // column 1, row 2, at y = 22 + 2 × 48 = 118.
    const int column = (w - 1) / 8;
    const int row = (w - 1) % 8;
    const QPoint at(kSourceColumnX[column], kSourceTop + row * kSourceRowPitch);
    auto* caption = new QLabel(window_caption_text(w), this);
    vela::set_control_id(caption, kFirstCaptionId + w - 1);
    caption->setGeometry(QRect(at, QSize(kSourceListSize.width(), 16)));
    m_captions[w - 1] = caption;

    auto* list = new DropDownList(this);
    vela::set_control_id(list, kFirstSourceListId + w - 1);
    // The list sits 17 pixels below its caption's top, just under the 16-pixel label.
    list->setGeometry(QRect(at + QPoint(0, 17), kSourceListSize));
    for (int input = 1; input <= 16; ++input) list->addItem(QString::asprintf("SDI %d", input));
    list->setCurrentIndex(-1);
    // Only the operator's choice sends; filling and marking from code do not.
    connect(list, &QComboBox::activated, this, [this, w](int item) { on_source_chosen(w, item); });
    m_source_lists[w - 1] = list;
  }
}

void MultiviewerLayoutTab::on_layout_button(int index) {
  // What the press says is written once its frame has left.
  const vela::DiagnosticsAfterFrame frame_first;
  // The layout's window count is stored before select_layout runs, because select_layout enables
  // windows by that count.
  m_context.multiviewer().m_layout_window_count = mv::kLayouts[index].code;
  select_layout(index + 1);
}

void MultiviewerLayoutTab::set_layout_picture(int selection, bool selected) {
  // Out-of-range selections change no picture, so un-marking when no layout was marked does
  // nothing.
  if (selection < 1 || selection > mv::kLayoutCount) return;
  const int index = selection - 1;
  layout_button(index)->set_bitmap(selected ? bitmap::layout_selected(index) : bitmap::layout_normal(index));
}

void MultiviewerLayoutTab::select_layout(int s) {
  const vela::MultiviewerState& state = m_context.multiviewer();
  // Until the device was read once, a lock it may hold refuses layouts.
  if (state.state_read == 0 && state.m_settings.lock_state != 0) return;
  // Choosing the layout already shown does nothing, so the layout is not sent a second time.
  if (s == m_layout_selection) return;
  const int old_selection = m_layout_selection;
  m_layout_selection = static_cast<std::int8_t>(s);
  // The operator's choice leaves first; the page shows it after. Marking
  // the device's own layout (nothing chosen before) sends nothing.
  if (old_selection != kNoSelection) {
    vela::multiviewer_settings_changes::send_layout(m_context.m_link, m_context.multiviewer(),
                                                    m_context.record_changes(), s - 1);
  }
  set_layout_picture(old_selection, false);
  set_layout_picture(s, true);
  for (int w = 1; w <= 16; ++w) {
    // For example, a window count of 9 enables windows 1 to 9 and disables windows 10 to 16.
    const bool in_layout = w <= state.m_layout_window_count;
    window_caption(w)->setEnabled(in_layout);
    source_list(w)->setEnabled(in_layout);
  }
}

void MultiviewerLayoutTab::on_source_chosen(int window, int item) {
  if (item < 0) return;
  // The list item is 0-based and the input sent is 1-based: item 0 sends input 1.
  vela::multiviewer_window_changes::set_source(m_context.m_link, m_context.multiviewer(), m_context.record_changes(),
                                               static_cast<std::uint8_t>(window), static_cast<std::uint8_t>(item + 1));
}

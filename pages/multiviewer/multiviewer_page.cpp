/*
 * The multiviewer device page: a row of sub-page keys, one sub-page shown at a time in a fixed
 * area, and an output preview with a header and footer painted around it. A sub-page is created
 * anew each time it is selected and deleted when another is chosen or the page closes, and each
 * one gets the page itself as its preview host. Settings, status and label notices repaint only
 * the band around the preview. paintEvent composes the preview off-screen before drawing it, and
 * the Status sub-page opens first.
 */
#include "multiviewer/multiviewer_page.h"

#include <QKeyEvent>
#include <QPainter>

#include "skin_button.h"
#include "control_id.h"
#include "diagnostics.h"
#include "enter_escape.h"
#include "multiviewer/multiviewer_layout_tab.h"
#include "multiviewer/multiviewer_audio_tab.h"
#include "multiviewer/multiviewer_colours_tab.h"
#include "multiviewer/multiviewer_settings_tab.h"
#include "multiviewer/multiviewer_status_tab.h"
#include "multiviewer/multiviewer_labels_tab.h"
#include "multiviewer/multiviewer_bitmaps.h"
#include "multiviewer/multiviewer_preview_captions.h"
#include "multiviewer/multiviewer_preview_painter.h"
#include "multiviewer_preview.h"
#include "page_context.h"
#include "skin_paint.h"
#include "skin_style.h"
#include "skin_text.h"

namespace {

namespace mv = vela::multiviewer;
using vela::MultiviewerSubPage;

constexpr int kSubPageAreaId = 1024;
constexpr int kPreviewAnchorId = 1069;
constexpr int kSecondAnchorId = 1017;

// Returns the table row whose number is n, or null when no row has that number.
const vela::MultiviewerSubPageInfo* info_of(int n) {
  for (const auto& info : vela::kMultiviewerSubPages) {
    if (static_cast<int>(info.number) == n) return &info;
  }
  return nullptr;
}

}  // namespace

MultiviewerPage::MultiviewerPage(vela::PageContext& context, QWidget* parent)
    : vela::DevicePage(QStringLiteral("MultiviewerPage"), kTemplateId, context, parent),
      m_preview(vela::make_preview_image()) {
  // Registered before create_controls builds the keys that use these picture ids.
  vela::register_multiviewer_bitmaps();
  m_record_changes = context.record_changes().observe([this](vela::RecordPart part) {
    if (part == vela::RecordPart::MultiviewerSettings || part == vela::RecordPart::MultiviewerStatus ||
        part == vela::RecordPart::MultiviewerLabels) {
      request_preview_repaint();
    }
  });
  create_controls();
  select_sub_page(static_cast<int>(MultiviewerSubPage::Status));
}

void MultiviewerPage::create_controls() {
  for (std::size_t i = 0; i < vela::kMultiviewerSubPages.size(); ++i) {
    const vela::MultiviewerSubPageInfo& info = vela::kMultiviewerSubPages[i];
    auto* button = new SkinButton(this);
    vela::set_control_id(button, info.button_id);
    button->setup_skinned(info.place, info.normal_bitmap);
    button->setToolTip(QString::fromLatin1(info.caption));
    // Rows that are not visible still get a key, so the key array lines up with the table.
    button->setVisible(info.visible);
    const int n = static_cast<int>(info.number);
    connect(button, &QAbstractButton::clicked, this, [this, n] { on_sub_page_button(n); });
    m_sub_page_buttons[i] = button;
  }
  auto* area = new QWidget(this);
  vela::set_control_id(area, kSubPageAreaId);
  area->setGeometry(kSubPagePlace);
  // The area only marks where sub-pages go: it lets presses through, and its geometry is kept for
  // placing each sub-page.
  area->setAttribute(Qt::WA_TransparentForMouseEvents);
  m_sub_page_area = area->geometry();
  // Both anchors are 1 × 1 widgets at the preview's top-left corner; they carry only a control id
  // and a place.
  for (const int id : {kSecondAnchorId, kPreviewAnchorId}) {
    auto* anchor = new QWidget(this);
    vela::set_control_id(anchor, id);
    anchor->setGeometry(QRect(kPreviewPlace.topLeft(), QSize(1, 1)));
  }
  m_preview_rect = kPreviewPlace;
}

SkinButton* MultiviewerPage::sub_page_button(int n) const {
  for (std::size_t i = 0; i < vela::kMultiviewerSubPages.size(); ++i) {
    if (static_cast<int>(vela::kMultiviewerSubPages[i].number) == n) return m_sub_page_buttons[i];
  }
  return nullptr;
}

void MultiviewerPage::on_sub_page_button(int n) { select_sub_page(n); }

void MultiviewerPage::select_sub_page(int n) {
  const vela::MultiviewerSubPageInfo* info = info_of(n);
  // Unknown numbers and the sub-page already shown are ignored, so pressing the shown key keeps
  // that sub-page and its state.
  if (info == nullptr || n == m_shown_sub_page) return;
  if (const vela::MultiviewerSubPageInfo* shown = info_of(m_shown_sub_page)) {
    sub_page_button(m_shown_sub_page)->set_bitmap(shown->normal_bitmap);
  }
  // The old sub-page is hidden and deleted before the new one is created, so two sub-pages never
  // share the area.
  if (m_sub_page != nullptr) {
    m_sub_page->hide();
    delete m_sub_page;
    m_sub_page = nullptr;
  }
  // Remembered before the new sub-page opens: its opening may read the
  // device and paint, and must see itself as the one shown.
  m_shown_sub_page = n;
  sub_page_button(n)->set_bitmap(info->selected_bitmap);
  m_sub_page = create_sub_page(info->number);
  m_sub_page->setGeometry(m_sub_page_area);
  m_sub_page->show();
}

QWidget* MultiviewerPage::create_sub_page(MultiviewerSubPage n) {
  switch (n) {
    case MultiviewerSubPage::Status:
      return new MultiviewerStatusTab(*this, this);
    case MultiviewerSubPage::Control:
      return new MultiviewerLayoutTab(*this, this);
    case MultiviewerSubPage::Umd:
      return new MultiviewerLabelsTab(*this, this);
    case MultiviewerSubPage::Audio:
      return new MultiviewerAudioTab(*this, this);
    case MultiviewerSubPage::Color:
      return new MultiviewerColoursTab(*this, this);
    case MultiviewerSubPage::Setting:
      return new MultiviewerSettingsTab(*this, this);
  }
  return nullptr;
}

void MultiviewerPage::close_page() {
  delete m_sub_page;
  m_sub_page = nullptr;
}

// Repaints the preview together with 40 pixels above it and 60 below. For example, a preview at y
// 50 with height 300 repaints y 10 through 409.
void MultiviewerPage::request_preview_repaint() { update(m_preview_rect.adjusted(0, -40, 0, 60)); }

void MultiviewerPage::paintEvent(QPaintEvent*) {
  vela::diag("on paint \n");
  QPainter p(this);
  p.fillRect(rect(), vela::style::well);
  // The preview image is redrawn from the state on every paint, before it is copied onto the page.
  vela::paint_multiviewer_preview(m_preview, m_context.multiviewer());
  paint_preview_header(p);
  paint_footer(p);
  // Composed off-screen, copied in one step: never a half-drawn layout.
  p.drawImage(m_preview_rect.topLeft(), m_preview);
  p.setPen(vela::style::hairline);
  // The hairline lies half a pixel outside the image, so it frames the image without covering its
  // edge pixels.
  p.drawRect(QRectF(m_preview_rect).adjusted(-0.5, -0.5, 0.5, 0.5));
  // The sub-page well reaches 3 pixels beyond the area on the left, top and bottom.
  vela::paint_well(p, QRectF(m_sub_page_area).adjusted(-3, -3, 0, 3), 4);
}

void MultiviewerPage::paint_preview_header(QPainter& p) {
  // The header strip sits at y 8, whatever the preview's top.
  const QRectF strip(m_preview_rect.left(), 8, m_preview_rect.width(), 26);
  vela::paint_label(p, strip, QStringLiteral("OUTPUT PREVIEW"), vela::style::caption_dim, 11);
  const vela::MultiviewerState& state = m_context.multiviewer();
  // The facts are right-aligned in the same strip as the left-hand title, drawn in accent once the
  // settings are known and faint before that.
  vela::paint_label(p, strip, vela::preview_header_facts(state),
                    state.settings_origin.known() ? vela::style::accent : vela::style::caption_faint, 11,
                    Qt::AlignRight | Qt::AlignVCenter);
}

void MultiviewerPage::paint_footer(QPainter& p) {
  const QRectF strip(m_preview_rect.left(), m_preview_rect.bottom() + 12, m_preview_rect.width(), 24);
  const vela::DeviceEntry* device = m_context.m_link.current_device();
  // With no current device the location is empty; serial mode replaces it with "SERIAL".
  QString where = device ? QString::fromStdString(device->address_text()) : QString();
  if (m_context.m_link.connection_mode() == vela::connection_mode::kSerial) where = QStringLiteral("SERIAL");
  vela::paint_label(p, strip,
                    QStringLiteral("%1-WINDOW MULTIVIEWER   \u00b7   %2").arg(m_context.m_model_window_count).arg(where),
                    vela::style::caption_dim, 11);
  // What the last status poll reported, beside the settings that matter
  // on air, each part dimmed while not known. A device that did not answer
  // is a warning, not a dimmed unknown; the settings beside it keep their
  // own standing.
  const vela::MultiviewerState& state = m_context.multiviewer();
  constexpr qreal kPixels = 11;
  const QString settings = vela::preview_footer_settings(state);
  vela::paint_label(p, strip, settings,
                    state.settings_origin.known() ? vela::style::caption_dim : vela::style::caption_faint, kPixels,
                    Qt::AlignRight | Qt::AlignVCenter);
  const QColor signal_ink = state.status_origin.unanswered() ? vela::style::lamp_yellow
                            : state.status_origin.known()     ? vela::style::caption_dim
                                                              : vela::style::caption_faint;
  // The signals sit to the left of the settings: the strip's right edge is pulled in by the width
  // of the settings text.
  vela::paint_label(p, strip.adjusted(0, 0, -vela::label_width(settings, kPixels), 0),
                    vela::preview_footer_signals(state, m_context.m_model_window_count), signal_ink, kPixels,
                    Qt::AlignRight | Qt::AlignVCenter);
}

void MultiviewerPage::keyPressEvent(QKeyEvent* event) {
  // Keys that swallow_enter_escape handles stop here; every other key goes on to DevicePage.
  if (!vela::swallow_enter_escape(event)) vela::DevicePage::keyPressEvent(event);
}

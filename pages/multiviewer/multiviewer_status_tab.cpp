/*
 * Builds the Status sub-page as a 4-column grid of 16 cells, each with a lamp, a two-digit number
 * and a source caption. On opening it reads the device's whole state, then polls status on a
 * QTimer. The page never draws lamps straight from a poll. Each poll or read updates the shared
 * record, and the record's notice for status, settings or labels calls update_lamps. update_lamps
 * picks each lamp through lamp_of, so status that is not known shows grey rather than a stale red
 * or green. Only the model's windows, capped at 16, get lamps and sources; the cells past that are
 * cleared.
 */
#include "multiviewer/multiviewer_status_tab.h"

#include <QLabel>

#include "control_id.h"
#include "diagnostics.h"
#include "multiviewer/multiviewer_preview_host.h"
#include "multiviewer/multiviewer_bitmaps.h"
#include "multiviewer_exchanges.h"
#include "page_context.h"
#include "reply_window.h"
#include "skin.h"
#include "skin_style.h"

namespace {

constexpr int kGroupBoxId = 1025;
// Lamp ids run 1232 to 1247, one per cell in order.
constexpr int kFirstLampId = 1232;
constexpr int kFirstHiddenNumberId = 1248;  // "11" to "16"; 1 to 10 have none
// Cells are 110 × 94 pixels from (28, 34), four per row. For example, index 5 is column 1, row 1,
// at (138, 128).
constexpr int kColumns = 4;
constexpr QPoint kFirstCell(28, 34);
constexpr QSize kCell(110, 94);

QRect cell_of(int index) {
  return QRect(kFirstCell + QPoint((index % kColumns) * kCell.width(), (index / kColumns) * kCell.height()), kCell);
}

// The icon and tooltip chosen for one lamp.
struct Lamp {
  int icon;
  QString tip;
};

// Red only for a window the device reported without signal; lamps the
// device said nothing about are grey, not known.
Lamp lamp_of(const vela::MultiviewerState& state, int window) {
  namespace bitmap = vela::multiviewer_bitmap;
  // While status is not known every lamp is grey. The tooltip says whether the device was asked
  // and gave no answer.
  if (!state.status_origin.known()) {
    return {bitmap::lamp_not_known, state.status_origin.unanswered() ? QStringLiteral("Not known: no answer")
                                                                     : QStringLiteral("Not known")};
  }
  // As in the footer caption, only a first status byte of exactly 1 is a signal; any other value
  // shows red.
  if (state.m_window_status[static_cast<std::size_t>(window)][0] == 1) {
    return {bitmap::lamp_signal, QStringLiteral("Signal")};
  }
  return {bitmap::lamp_no_signal, QStringLiteral("No signal")};
}

}  // namespace

MultiviewerStatusTab::MultiviewerStatusTab(vela::MultiviewerPreviewHost& container, QWidget* parent)
    : MultiviewerSubPageBase(container, parent, kTemplateId, kGroupBoxId) {
  create_controls();
  m_timer.setInterval(kPollPeriodMs);
  connect(&m_timer, &QTimer::timeout, this, &MultiviewerStatusTab::on_timer);

  // The full read runs before the window count is checked, so a count the read sets is kept. The
  // count falls back to 10 only if it is still zero.
  vela::multiviewer_exchanges::read_state(m_context.m_link, m_context.multiviewer(), m_context.record_changes());
  if (m_context.m_model_window_count == 0) m_context.m_model_window_count = 10;
  // Drawn once from the read itself, before the subscription exists.
  update_lamps();
  // From now on the lamps and sources follow what the record says.
  m_record_changes = m_context.record_changes().observe([this](vela::RecordPart part) {
    if (part == vela::RecordPart::MultiviewerStatus || part == vela::RecordPart::MultiviewerSettings ||
        part == vela::RecordPart::MultiviewerLabels) {
      update_lamps();
    }
  });
  const bool ten_windows = m_context.m_model_window_count == 10;
  // The ten-window model hides the numbers for cells 11 to 16; other counts show all 16.
  for (int w = 11; w <= 16; ++w) m_numbers[w - 1]->setVisible(!ten_windows);
  // The first timed poll comes one period after opening, since the read has just run.
  m_timer.start();
}

// Stops the poll before the page's members are destroyed.
MultiviewerStatusTab::~MultiviewerStatusTab() { m_timer.stop(); }

void MultiviewerStatusTab::create_controls() {
  // All 16 cells are built whatever the model's count; update_lamps decides which are filled.
  for (int i = 0; i < 16; ++i) {
    const QRect cell = cell_of(i);
    auto* lamp = new QLabel(this);
    vela::set_control_id(lamp, kFirstLampId + i);
    // A 32-pixel lamp centred in the cell ((110 − 32) / 2 = 39) and 6 pixels below its top.
    lamp->setGeometry(QRect(cell.left() + (cell.width() - 32) / 2, cell.top() + 6, 32, 32));
    m_lamps[i] = lamp;

    // Zero-padded to two digits, so window 1 reads "01".
    auto* number = new QLabel(QStringLiteral("%1").arg(i + 1, 2, 10, QLatin1Char('0')), this);
    // Only numbers 11 to 16 get ids, 1248 to 1253.
    if (i >= 10) vela::set_control_id(number, kFirstHiddenNumberId + i - 10);
    number->setAlignment(Qt::AlignCenter);
    number->setGeometry(QRect(cell.left(), cell.top() + 42, cell.width(), 18));
    number->setStyleSheet(QStringLiteral("font-size: 14px; font-weight: bold;"));
    m_numbers[i] = number;

    // What feeds the window, so a red lamp says which input to check.
    auto* source = new QLabel(this);
    source->setAlignment(Qt::AlignCenter);
    source->setGeometry(QRect(cell.left(), cell.top() + 60, cell.width(), 16));
    source->setStyleSheet(QStringLiteral("color: %1; font-size: 11px;").arg(vela::style::caption_dim.name()));
    m_sources[i] = source;
  }
}

void MultiviewerStatusTab::on_timer() {
  vela::diag("timer on\n");
  // The timer's poll is the panel's own: the operator is not kept waiting.
  const vela::PanelStartedWaits own_wait;
  // The lamps change through the record notice this poll raises, not here.
  vela::multiviewer_exchanges::poll_status(m_context.m_link, m_context.multiviewer(), m_context.record_changes());
}

void MultiviewerStatusTab::update_lamps() {
  const vela::MultiviewerState& state = m_context.multiviewer();
  // Capped at 16, the number of cells.
  const int count = std::min<int>(m_context.m_model_window_count, 16);
  for (int w = 1; w <= count; ++w) {
    const Lamp lamp = lamp_of(state, w - 1);
    // Kept so lamp_icon() reports what each lamp shows.
    m_lamp_icon[w - 1] = lamp.icon;
    m_lamps[w - 1]->setPixmap(vela::Skin::pixmap(lamp.icon, vela::multiviewer_bitmap::lamp_size));
    m_lamps[w - 1]->setToolTip(lamp.tip);
    const std::uint8_t input = state.m_window_source[w - 1];
    // Source 0 leaves the caption blank; any other value reads "SDI n".
    m_sources[w - 1]->setText(input != 0 ? QStringLiteral("SDI %1").arg(input) : QString());
  }
  // Cells past the model's count show no source.
  for (int w = count + 1; w <= 16; ++w) m_sources[w - 1]->clear();
}

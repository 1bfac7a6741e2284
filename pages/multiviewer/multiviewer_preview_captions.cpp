/*
 * Builds the one-line captions shown above and below the multiviewer preview from a
 * MultiviewerState. The header is made from the settings record. The footer is made in two pieces:
 * a signal count from the window status table, then the borders and lock settings. Each piece
 * checks its own origin first, so a record never read shows a dash or a fixed phrase. Parts are
 * joined with a wide middle-dot separator.
 */
#include "multiviewer/multiviewer_preview_captions.h"

#include <QStringList>

#include "multiviewer_tables.h"

namespace vela {
namespace {

// Shown in place of any value whose record is not known.
const QString kDash = QStringLiteral("\u2014");
// Used both between header facts and as the leading piece of the footer's settings part.
const QString kSeparator = QStringLiteral("   \u00b7   ");

}  // namespace

QString preview_header_facts(const MultiviewerState& state) {
  if (!state.settings_origin.known()) return QStringLiteral("SETTINGS NOT KNOWN");
  const MultiviewerSettings& settings = state.m_settings;
  QStringList facts;
  // A mode_type with no layout table entry leaves this fact out, so the header may hold fewer than
  // three parts, or be empty.
  if (const auto layout = multiviewer::layout_at(settings.mode_type)) {
    facts << QStringLiteral("%1 WINDOWS").arg(layout->code);
  }
  if (const auto resolution = multiviewer::resolution_at(settings.resolution_type)) {
    // The table text is upper-cased to match the rest of the caption.
    facts << QString::fromLatin1(resolution->text).toUpper();
  }
  // Any non-zero lock byte counts as locked.
  if (settings.lock_state != 0) facts << QStringLiteral("LOCKED");
  return facts.join(kSeparator);
}

QString preview_footer_signals(const MultiviewerState& state, int window_count) {
  // Cleared lamps after an unanswered poll are no count of lost signals.
  if (state.status_origin.unanswered()) return QStringLiteral("no answer");
  int with_signal = 0;
  // Bounded by both counts, so a window_count larger than the status table never reads past it.
  // The denominator below still shows window_count as given.
  for (int w = 0; w < window_count && w < multiviewer::kWindowCount; ++w) {
    // Only a first status byte of exactly 1 counts as a signal, the same test the status lamps
    // use.
    with_signal += state.m_window_status[w][0] == 1 ? 1 : 0;
  }
  // A status never read but not unanswered gives "SIGNAL — / 16": the total is still shown, but
  // the count is a dash.
  return QStringLiteral("SIGNAL %1 / %2")
      .arg(state.status_origin.known() ? QString::number(with_signal) : kDash)
      .arg(window_count);
}

QString preview_footer_settings(const MultiviewerState& state) {
  const bool settings_known = state.settings_origin.known();
  // Any non-zero byte reads ON; every value becomes a dash while the settings are not known.
  const auto on_off = [&](std::uint8_t value) {
    return settings_known ? QString::fromLatin1(value ? "ON" : "OFF") : kDash;
  };
  const MultiviewerSettings& settings = state.m_settings;
  // Starts with the separator so it can be appended straight after the signals text.
  return kSeparator + QStringLiteral("BORDERS %1").arg(on_off(settings.border_enable)) + kSeparator +
         QStringLiteral("LOCK %1").arg(on_off(settings.lock_state));
}

QString preview_footer_facts(const MultiviewerState& state, int window_count) {
  return preview_footer_signals(state, window_count) + preview_footer_settings(state);
}

}  // namespace vela

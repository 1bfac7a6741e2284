/*
 * Builds the page's lever and runs the transitions made with it. Mouse presses on the lever send a
 * position command, moves write the record, and position changes go to the worker. `open` creates
 * the worker for the kept direction, and `start_worker` and `stop_worker` bracket its run. The
 * worker's reports arrive on its own thread through `report`. They are queued under a mutex and
 * applied on the window thread by `apply_reports`. Auto steps the lever with a precise timer until
 * it reaches an end. A record change to the lever comes back through `follow_record`, which stops
 * Auto and moves the worker and then the lever.
 */
#include "switcher/lever_panel.h"

#include <QLineEdit>
#include <QMouseEvent>
#include <QValidator>
#include <array>

#include "bitmap_slider.h"
#include "skin_button.h"
#include "control_id.h"
#include "diagnostics.h"
#include "lever_link.h"
#include "lever_rules.h"
#include "page_context.h"
#include "switcher/switcher_bitmaps.h"
#include "switcher/switcher_keys.h"
#include "switcher/switcher_page_host.h"
#include "record_changes.h"
#include "switcher_exchanges.h"
#include "switcher_protocol.h"

namespace vela {
namespace {

namespace bitmap = switcher_bitmap;
namespace command = switcher::code;

// The lever's top-left corner on the page; the margins are passed to the slider's `set_margin`.
constexpr QPoint kLeverAt{626, 88};
constexpr int kMarginLeft = 10, kMarginTop = 30, kMarginRight = 0, kMarginBottom = 35;

// The field holds seconds and hundredths, "SS:CC", or a bare number of four
// digits at most; a key that would make anything else is refused.
class DurationValidator : public QValidator {
 public:
  using QValidator::QValidator;
  // The cursor argument is unused and Intermediate is never returned, so every single keystroke
  // must leave text that `is_duration_text` accepts.
  State validate(QString& input, int&) const override {
    return lever::is_duration_text(input.toStdString()) ? Acceptable : Invalid;
  }
};

}  // namespace

LeverPanel::LeverPanel(QWidget& page, PageContext& context, SwitcherKeyHost& keys, QLineEdit& duration_edit)
    : QObject(&page), m_context(context), m_keys(keys), m_duration_edit(duration_edit) {
  m_lever = new BitmapSlider(&page);
  set_control_id(m_lever, kLeverId);
  m_lever->move(kLeverAt);
  m_lever->set_bitmap_channel(bitmap::lever_channel);
  m_lever->set_bitmap_thumb(bitmap::lever_thumb, true);
  m_lever->set_margin(kMarginLeft, kMarginTop, kMarginRight, kMarginBottom);
  m_lever->set_vertical(true);
  m_lever->set_range(lever::kTop, lever::kBottom);
  // The lever starts at the bottom end; `open` later moves it to the start end of the kept
  // direction.
  m_lever->set_pos(lever::kBottom);
  // The filter sits on the lever only; `eventFilter` uses it to catch left-button presses and
  // releases.
  m_lever->installEventFilter(this);
  connect(m_lever, &BitmapSlider::notified, this, &LeverPanel::on_notified);
  connect(m_lever, &BitmapSlider::clicked, this, [this] {
    // Keyboard focus goes to the FTB key after a lever click; if the host has no such button,
    // nothing happens.
    if (SkinButton* ftb = m_keys.button(switcher_keys::kFtbId)) ftb->setFocus(Qt::OtherFocusReason);
  });
  connect(m_lever, &BitmapSlider::position_changed, this, [this](int position) {
    // Before `open` has created the worker, position changes are dropped.
    if (m_worker) m_worker->set_position(position);
  });

  m_duration_edit.setValidator(new DurationValidator(&m_duration_edit));
  connect(&m_duration_edit, &QLineEdit::returnPressed, this, &LeverPanel::on_duration_entered);

  m_auto_timer.setObjectName(QStringLiteral("timer%1").arg(kAutoTimerId));
  m_auto_timer.setTimerType(Qt::PreciseTimer);
  connect(&m_auto_timer, &QTimer::timeout, this, &LeverPanel::on_auto_tick);
  // The subscription lives in `m_record_changes`; only changes to the lever part reach
  // `follow_record`.
  m_record_changes = context.record_changes().observe([this](RecordPart part) {
    if (part == RecordPart::SwitcherLever) follow_record();
  });
}

LeverPanel::~LeverPanel() { stop_worker(); }

void LeverPanel::open() {
  SwitcherState& state = m_context.switcher();
  // The running flag is cleared without telling the record's observers.
  state.transition_running = 0;
  const std::uint8_t direction = state.transition_direction;
  // The report callback runs on the worker's thread, so it only queues the event (see `report`).
  m_worker = std::make_unique<LeverWorker>(
      direction, lever_sender(m_context.m_link), [this](const LeverEvent& event) { report(event); },
      std::chrono::milliseconds(kCommandPauseMs));
  m_lever->set_pos(lever::start_end(direction));
  // The record takes the position the lever actually holds after `set_pos`.
  state.transition_position = static_cast<std::uint8_t>(m_lever->get_pos());
}

void LeverPanel::start_worker() {
  // The worker starts once; the call does nothing before `open` or after an earlier start.
  if (!m_worker || m_worker_started) return;
  m_worker->start();
  m_worker_started = true;
}

void LeverPanel::stop_worker() {
  m_auto_timer.stop();
  if (!m_worker) return;
  m_worker->stop();
  m_worker_started = false;
  // Reports queued before the stop are applied here at once, without waiting for a queued
  // `apply_reports`.
  apply_reports();
}

std::uint8_t LeverPanel::direction() const {
  // Once a worker exists its direction is used, because that is what changes as transitions
  // complete; before `open`, the record's direction is used.
  if (m_worker) return m_worker->direction();
  return m_context.switcher().transition_direction;
}

bool LeverPanel::eventFilter(QObject* watched, QEvent* event) {
  // A disabled lever sends nothing on presses.
  if (watched == m_lever && m_lever->isEnabled()) {
    const bool left = (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease) &&
                      static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton;
    if (left && event->type() == QEvent::MouseButtonPress) on_press();
    if (left && event->type() == QEvent::MouseButtonRelease) {
      diag("mouse up,pos = %d,direction = %d \n", m_lever->get_pos(), direction());
    }
  }
  // The event always goes on, so the slider still handles its own press and drag.
  return QObject::eventFilter(watched, event);
}

void LeverPanel::on_press() {
  // The hand takes the lever from a running Auto.
  m_auto_timer.stop();
  const int position = m_lever->get_pos();
  const std::uint8_t d = direction();
  diag("mouse down,pos = %d,direction = %d \n", position, d);
  // Two bytes go out: the direction, then `press_value` of the position for that direction.
  const std::array<std::uint8_t, 2> payload{d, lever::press_value(position, d)};
  switcher_exchanges::send(m_context.m_link, command::kTransitionPosition, payload);
}

void LeverPanel::on_notified(int message, int, int position) {
  // Only moving notifications write the record; the other messages are ignored.
  if (message != BitmapSlider::kPositionMoving) return;
  // The record keeps the lever position itself, as the Auto steps do.
  m_context.switcher().transition_position = static_cast<std::uint8_t>(position);
}

void LeverPanel::on_duration_entered() {
  // On Return the text is replaced by its normalised form; the validator has already limited what
  // it can be.
  m_duration_edit.setText(QString::fromStdString(lever::normalised_duration(m_duration_edit.text().toStdString())));
}

bool LeverPanel::on_auto() {
  // The hand has the lever: Auto would fight it.
  if (m_lever->dragging()) {
    diag("auto ignored: the lever is held \n");
    return false;
  }
  // The command goes first, then the record takes the lever's current position as Auto's starting
  // point.
  switcher_exchanges::send(m_context.m_link, command::kAutoTransition);
  SwitcherState& state = m_context.switcher();
  state.transition_position = static_cast<std::uint8_t>(m_lever->get_pos());
  diag("auto beign pos  = %d \n ", state.transition_position);
  // The tick period comes from the duration text as it stands, through `duration_ms` and then
  // `auto_period_ms`.
  m_auto_timer.start(lever::auto_period_ms(lever::duration_ms(m_duration_edit.text().toStdString())));
  // This also tells the record's Switcher observers that a transition is running.
  set_transition_running(1);
  diag("move over\n");
  return true;
}

void LeverPanel::follow_record() {
  // The hand has the lever: it stays where the hand puts it.
  if (m_lever->dragging()) return;
  // A lever moved elsewhere takes it from a running Auto, as the hand does.
  m_auto_timer.stop();
  const SwitcherState& state = m_context.switcher();
  // The worker takes the position as sent already, then the lever shows it.
  if (m_worker) m_worker->follow(state.transition_position, state.transition_direction, state.transition_running != 0);
  m_lever->set_pos(state.transition_position);
}

void LeverPanel::on_auto_tick() {
  SwitcherState& state = m_context.switcher();
  // Each tick moves from the lever's current position in the current direction, so a position set
  // by `follow_record` is where the next step starts.
  const int next = lever::auto_step(m_lever->get_pos(), direction());
  state.transition_position = static_cast<std::uint8_t>(next);
  m_lever->set_pos(next);
  // At an end the timer stops; this method leaves `transition_running` as it is.
  if (lever::at_an_end(next)) {
    m_auto_timer.stop();
    diag("last get pos %d \n", m_lever->get_pos());
  } else if (state.transition_running != 1) {
    set_transition_running(1);
  }
}

void LeverPanel::set_transition_running(std::uint8_t running) {
  m_context.switcher().transition_running = running;
  m_context.record_changes().changed(RecordPart::Switcher);
}

void LeverPanel::report(const LeverEvent& event) {
  bool first = false;
  {
    std::lock_guard lock(m_reports_mutex);
    // Only the report that finds the queue empty queues `apply_reports`. For example, three
    // reports that arrive before the window thread runs make one queued call, which applies all
    // three.
    first = m_reports.empty();
    m_reports.push_back(event);
  }
  // The queued call runs `apply_reports` on this object's thread rather than the worker's.
  if (first) QMetaObject::invokeMethod(this, &LeverPanel::apply_reports, Qt::QueuedConnection);
}

void LeverPanel::apply_reports() {
  std::vector<LeverEvent> reports;
  {
    std::lock_guard lock(m_reports_mutex);
    // The swap empties the shared queue under the lock, so the events are applied without holding
    // it, and the worker's next report queues a new call.
    reports.swap(m_reports);
  }
  // Stopping again as the page goes finds nothing to apply, and must not
  // reach the page, which is no longer whole then.
  if (reports.empty()) return;
  SwitcherState& state = m_context.switcher();
  // The events are applied in the order the worker reported them.
  for (const LeverEvent& event : reports) apply_lever_event(state, m_context.record_changes(), event);
}

}  // namespace vela

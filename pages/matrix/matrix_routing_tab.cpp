/*
 * Builds the matrix CONTROL sub-page's four skinned keys from a table indexed by Action and turns
 * their presses into routing commands on the context's link and matrix state. Every press goes
 * through on_action to one handler. ONE TO ALL and APPLY act only while the buttons are unlocked,
 * an input is chosen and m_input_pressed_this_run is 1. ONE TO ONE passes straight to the
 * route-change helper, and LOCK flips the lock whatever its state. The LOCK picture is set from
 * the record when the page opens and again on every Matrix notice.
 */
#include "matrix/matrix_routing_tab.h"

#include "skin_button.h"
#include "control_id.h"
#include "diagnostics.h"
#include "matrix/matrix_bitmaps.h"
#include "matrix_exchanges.h"
#include "matrix_protocol.h"
#include "matrix_route_changes.h"
#include "page_context.h"
#include "question_box.h"

namespace {

namespace bitmap = vela::matrix_bitmap;
using Action = MatrixRoutingTab::Action;

constexpr int kGroupBoxId = 1100;

// One key: its control id, place, picture and tooltip. create_controls casts each row's index to
// Action, so row order must match the Action enum.
struct ActionKey {
  int id;
  QRect place;
  int bitmap;
  const char* caption;
};
// Indexed by Action. LOCK's picture follows the lock when the page opens.
constexpr ActionKey kActionKeys[] = {
    {1032, QRect(QPoint(200, 100), bitmap::one_to_all_size), bitmap::one_to_all, "ONE TO ALL"},
    {1033, QRect(QPoint(200, 195), bitmap::one_to_one_size), bitmap::one_to_one, "ONE TO ONE"},
    {1011, QRect(QPoint(272, 300), bitmap::lock_size), bitmap::lock_off, "LOCK"},
    {1097, QRect(QPoint(100, 300), bitmap::apply_size), bitmap::apply, "APPLY"},
};

// Any nonzero lock value shows the locked picture.
int lock_picture(std::uint8_t lock) { return lock != 0 ? bitmap::lock_on : bitmap::lock_off; }

}  // namespace

MatrixRoutingTab::MatrixRoutingTab(vela::PageContext& context, QWidget* parent)
    : MatrixSubPageBase(context, parent, kTemplateId, bitmap::control_background, kGroupBoxId) {
  create_controls();
  m_buttons[kLock]->set_bitmap(lock_picture(context.matrix().m_buttons_locked));
  m_record_changes = context.record_changes().observe([this](vela::RecordPart part) {
    // The lock is re-read on every Matrix notice, so the picture follows lock changes that did not
    // come through this page's LOCK key.
    if (part == vela::RecordPart::Matrix) m_buttons[kLock]->set_bitmap(lock_picture(m_context.matrix().m_buttons_locked));
  });
}

void MatrixRoutingTab::create_controls() {
  for (int a = 0; a < kActionCount; ++a) {
    const ActionKey& key = kActionKeys[a];
    auto* button = new SkinButton(this);
    vela::set_control_id(button, key.id);
    button->setup_skinned(key.place, key.bitmap);
    button->setToolTip(QString::fromLatin1(key.caption));
    const auto action = static_cast<Action>(a);
    // The action is captured by value, so each key's lambda keeps its own row.
    connect(button, &QAbstractButton::clicked, this, [this, action] { on_action(action); });
    m_buttons[a] = button;
  }
}

void MatrixRoutingTab::on_action(Action action) {
  switch (action) {
    case kOneToAll:
      return one_to_all();
    case kOneToOne:
      return one_to_one();
    case kLock:
      return toggle_lock();
    case kApply:
      return apply();
    // kActionCount is only a count, never a key, so it does nothing.
    case kActionCount:
      break;
  }
}

void MatrixRoutingTab::apply() {
  // What the press says is written once its frame has left.
  const vela::DiagnosticsAfterFrame frame_first;
  vela::PageContext& context = m_context;
  vela::MatrixState& state = context.matrix();
  if (state.m_buttons_locked != 0) return;
  vela::diag("m_eMatrixState = %d \n", state.m_input_pressed_this_run);
  // Nothing is sent until an input is chosen (nonzero) and m_input_pressed_this_run is exactly 1.
  if (state.m_chosen_input == 0 || state.m_input_pressed_this_run != 1) return;
  const std::string text = vela::matrix::route_text(state.m_chosen_input, state.m_routes);
  // An empty route text means there is nothing to route, so the link is not touched.
  if (text.empty()) return;
  vela::diag("nomoral  sendLen = %d \n", static_cast<int>(text.size()));
  // If the link is not ready, the press ends without sending and without a notice.
  if (!vela::matrix_route_changes::ready_to_send(context.m_link)) return;
  // Marked routes become applied ones only when their text left.
  if (vela::matrix_exchanges::send_route_text(context.m_link, state, text)) {
    vela::diag("send data ok \n");
    // Only a successful send raises a Matrix notice, which the route overview and the LOCK picture
    // follow.
    context.record_changes().changed(vela::RecordPart::Matrix);
  }
  vela::diag("re draw  ok \n");
}

void MatrixRoutingTab::one_to_all() {
  vela::PageContext& context = m_context;
  vela::MatrixState& state = context.matrix();
  if (state.m_buttons_locked != 0) return;
  vela::diag("m_eMatrixState = %d \n", state.m_input_pressed_this_run);
  if (state.m_chosen_input == 0 || state.m_input_pressed_this_run != 1) return;
  const std::string text = vela::matrix::one_to_all_text(state.m_chosen_input);
  vela::diag("nomoral sendLen = %d  \n", static_cast<int>(text.size()));
  // int{} makes arg format the chosen input as a number. With eight outputs and input 3 chosen,
  // the question reads "Route input 3 to all 8 outputs?".
  const vela::Question question{QStringLiteral("Route input %1 to all %2 outputs?")
                                    .arg(int{state.m_chosen_input})
                                    .arg(vela::matrix::kOutputCount),
                                QStringLiteral("Route")};
  if (!context.operator_confirms(this, question)) return;
  // Sending and recording the change are left to the route-change helper, which gets the link, the
  // state, the notice hub and the chosen input.
  vela::matrix_route_changes::one_to_all(context.m_link, state, context.record_changes(), state.m_chosen_input);
}

void MatrixRoutingTab::one_to_one() {
  vela::matrix_route_changes::one_to_one(m_context.m_link, m_context.matrix(), m_context.record_changes());
}

void MatrixRoutingTab::toggle_lock() {
  vela::PageContext& context = m_context;
  vela::MatrixState& state = context.matrix();
  // The new value comes from the old one: any nonzero lock becomes 0, and 0 becomes 1.
  const std::uint8_t value = state.m_buttons_locked == 0 ? 1 : 0;
  // The picture and the state change before the send, so they show the new lock whether or not
  // set_lock succeeds; lock_origin is marked sent only when it does.
  m_buttons[kLock]->set_bitmap(lock_picture(value));
  state.m_buttons_locked = value;
  if (vela::matrix_exchanges::set_lock(context.m_link, value)) state.lock_origin.mark_sent();
  vela::diag(" m_p_glo_main_set_or_get_dlg->m_matrix_btn_lock %d\n", value);
}

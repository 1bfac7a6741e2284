/*
 * Builds the matrix page's keys and tabs and keeps them in step with the shared MatrixState in the
 * page context. Key presses change that state and announce RecordPart::Matrix. The page's own
 * subscription then calls follow_record, so keys are redrawn only from that notification, never
 * directly in the handlers. The lock state is queried once at construction, and the tabs swap a
 * single sub-page in a fixed area.
 */
#include "matrix/matrix_page.h"

#include <QKeyEvent>
#include <QPainter>

#include "skin_button.h"
#include "control_id.h"
#include "diagnostics.h"
#include "enter_escape.h"
#include "matrix/matrix_routing_tab.h"
#include "matrix/matrix_connection_tab.h"
#include "matrix/matrix_bitmaps.h"
#include "matrix/matrix_route_overview.h"
#include "matrix_exchanges.h"
#include "skin_group_box.h"
#include "page_context.h"
#include "skin.h"

namespace {

namespace bitmap = vela::matrix_bitmap;

// Input n gets id 1131 + n - 1 and output n gets 1141 + n - 1, so input 8 is 1138 and output 1 is
// 1141.
constexpr int kFirstInputId = 1131;
constexpr int kFirstOutputId = 1141;
constexpr int kSubPageAreaId = 1094;
constexpr int kUnusedGroupBoxIds[] = {1091, 1092};

struct TabInfo {
  int id;
  QRect place;
  int normal_bitmap;
  int active_bitmap;
  const char* caption;
};
// Each tab's entry sits at its tab number minus one, which tab_info relies on.
constexpr TabInfo kTabs[] = {
    {1032, QRect(QPoint(748, 25), bitmap::control_tab_size), bitmap::control_tab, bitmap::control_tab_active,
     "CONTROL"},
    {1033, QRect(QPoint(840, 25), bitmap::setting_tab_size), bitmap::setting_tab, bitmap::setting_tab_active,
     "SETTING"},
};

const TabInfo* tab_info(int t) {
  // Only tabs 1 and 2 have an entry; kNoTab and anything else give nullptr.
  return t == MatrixPage::kControlTab || t == MatrixPage::kSettingTab ? &kTabs[t - 1] : nullptr;
}

bool is_routing_key(int n) { return n >= 1 && n <= vela::matrix::kInputCount; }

}  // namespace

MatrixPage::MatrixPage(vela::PageContext& context, QWidget* parent)
    : vela::DevicePage(QStringLiteral("MatrixPage"), kTemplateId, context, parent) {
  vela::register_matrix_bitmaps();
  create_controls();
  m_route_overview = new MatrixRouteOverview(context, this);
  // The stored input is remembered without being drawn, so it stays grey. follow_record greys it
  // again when the choice moves on.
  m_shown_input = context.matrix().m_chosen_input;
  m_record_changes = context.record_changes().observe([this](vela::RecordPart part) {
    if (part == vela::RecordPart::Matrix) follow_record();
  });
  vela::matrix_exchanges::query_lock(context.m_link, context.matrix());
  // m_current_tab starts as kNoTab, so this call passes the same-tab check and builds the first
  // sub-page.
  select_tab(kControlTab);
}

void MatrixPage::create_controls() {
  // Every key starts grey, whatever the record holds: the stored input and
  // routes show again from the next input press on.
  for (int n = 1; n <= vela::matrix::kInputCount; ++n) {
    auto* input = new SkinButton(this);
    vela::set_control_id(input, kFirstInputId + n - 1);
    input->setup_skinned(QRect(vela::matrix_layout::input_key(n), bitmap::digit_size), bitmap::digit_grey(n));
    connect(input, &QAbstractButton::clicked, this, [this, n] { on_input(n); });
    m_input_buttons[n - 1] = input;

    auto* output = new SkinButton(this);
    vela::set_control_id(output, kFirstOutputId + n - 1);
    output->setup_skinned(QRect(vela::matrix_layout::output_key(n), bitmap::digit_size), bitmap::digit_grey(n));
    connect(output, &QAbstractButton::clicked, this, [this, n] { on_output(n); });
    m_output_buttons[n - 1] = output;
  }
  for (const int id : kUnusedGroupBoxIds) {
    auto* unused = new SkinGroupBox(this);
    vela::set_control_id(unused, id);
    unused->hide();
  }
  auto* area = new QWidget(this);
  vela::set_control_id(area, kSubPageAreaId);
  area->setGeometry(vela::matrix_layout::sub_page_area);
  // The area only marks the place and carries the id; mouse events pass through it, and its
  // geometry is copied for the sub-pages.
  area->setAttribute(Qt::WA_TransparentForMouseEvents);
  m_sub_page_area = area->geometry();
  for (int t = kControlTab; t <= kSettingTab; ++t) {
    // t runs over exactly 1 and 2, for which tab_info returns an entry.
    const TabInfo& info = *tab_info(t);
    auto* tab = new SkinButton(this);
    vela::set_control_id(tab, info.id);
    tab->setup_skinned(info.place, info.normal_bitmap);
    tab->setToolTip(QString::fromLatin1(info.caption));
    connect(tab, &QAbstractButton::clicked, this, [this, t] { select_tab(t); });
    m_tab_buttons[t - 1] = tab;
  }
}

void MatrixPage::on_input(int n) {
  vela::MatrixState& state = m_context.matrix();
  // A locked panel, or a press on the input already chosen, changes nothing and sends no
  // notification.
  if (state.m_buttons_locked != 0 || n == state.m_chosen_input) return;
  // This logs the previous input, before the assignment below.
  vela::diag("m_p_glo_main_set_or_get_dlg->m_matrix_input = %d \n ", state.m_chosen_input);
  vela::diag("ch = %d \n ", n);
  state.m_input_pressed_this_run = 1;
  state.m_chosen_input = static_cast<std::uint8_t>(n);
  m_context.record_changes().changed(vela::RecordPart::Matrix);
}

void MatrixPage::on_output(int j) {
  vela::MatrixState& state = m_context.matrix();
  // Outputs do nothing until an input is chosen; 0 means none.
  if (state.m_buttons_locked != 0 || state.m_chosen_input == 0) return;
  vela::diag("ch = %d ,input = %d \n", j, state.m_chosen_input);
  std::uint8_t& route = state.m_routes[j - 1];
  // Another input's route is taken over, not toggled off.
  route = route == state.m_chosen_input ? 0 : state.m_chosen_input;
  m_context.record_changes().changed(vela::RecordPart::Matrix);
}

void MatrixPage::follow_record() {
  const vela::MatrixState& state = m_context.matrix();
  // Example: shown 2, chosen 5 turns key 2 grey and key 5 green. From 0, show_input skips the grey
  // step and only lights the new key.
  if (state.m_chosen_input != m_shown_input) {
    show_input(m_shown_input, false);
    show_input(state.m_chosen_input, true);
    m_shown_input = state.m_chosen_input;
  }
  redraw_outputs(state.m_chosen_input);
}

void MatrixPage::show_input(int n, bool selected) {
  if (!is_routing_key(n)) return;
  input_button(n)->set_bitmap(selected ? bitmap::digit_green(n) : bitmap::digit_grey(n));
}

void MatrixPage::redraw_outputs(std::uint8_t input) {
  const vela::MatrixState& state = m_context.matrix();
  for (int j = 1; j <= vela::matrix::kOutputCount; ++j) {
    // Applied is tested first, so an output both sent and marked shows green. An input of 0 leaves
    // every output grey.
    const bool applied = input != 0 && state.m_sent_routes[j - 1] == input;
    const bool marked = input != 0 && state.m_routes[j - 1] == input;
    output_button(j)->set_bitmap(applied  ? bitmap::digit_green(j)
                                 : marked ? bitmap::digit_marked(j)
                                          : bitmap::digit_grey(j));
  }
}

void MatrixPage::select_tab(int t) {
  const TabInfo* info = tab_info(t);
  // Picking the shown tab again does not rebuild its sub-page.
  if (info == nullptr || t == m_current_tab) return;
  if (const TabInfo* shown = tab_info(m_current_tab)) tab_button(m_current_tab)->set_bitmap(shown->normal_bitmap);
  // The old sub-page is hidden and deleted before the new one is made, so at most one exists.
  if (m_sub_page != nullptr) {
    m_sub_page->hide();
    delete m_sub_page;
    m_sub_page = nullptr;
  }
  tab_button(t)->set_bitmap(info->active_bitmap);
  m_sub_page = create_sub_page(t);
  m_sub_page->setGeometry(m_sub_page_area);
  m_sub_page->show();
  m_current_tab = t;
}

QWidget* MatrixPage::create_sub_page(int t) {
  // Any tab other than SETTING gets the routing sub-page.
  if (t == kSettingTab) return new MatrixConnectionTab(m_context, this);
  return new MatrixRoutingTab(m_context, this);
}

void MatrixPage::close_page() {
  // The pointer is cleared so a later select_tab does not delete it a second time.
  delete m_sub_page;
  m_sub_page = nullptr;
}

void MatrixPage::paintEvent(QPaintEvent*) {
  QPainter p(this);
  // The background is asked for at the widget's own size and fills the whole rect.
  p.drawPixmap(rect(), vela::Skin::pixmap(bitmap::page_background, size()));
}

void MatrixPage::keyPressEvent(QKeyEvent* event) {
  // Keys that swallow_enter_escape takes stop here; all others go on to DevicePage.
  if (!vela::swallow_enter_escape(event)) vela::DevicePage::keyPressEvent(event);
}

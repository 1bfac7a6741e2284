/*
 * Builds the switcher page from the key table and sends every key's click to one handler that
 * knows the key by its table row. A key with a press rule is handed to switcher_exchanges::press
 * together with the link, the record and the change notifier. The subscription made in the
 * constructor then answers a Switcher notice with follow_record, which starts or stops the FTB
 * blink and redraws every key's picture and every bus key's tally. Auto goes to the lever panel,
 * and Setup and Names open dialogs that are made on first use. open_with opens the UDP command
 * socket, and release closes it once, stopping the lever's worker first.
 */
#include "switcher/switcher_page.h"

#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>

#include "bitmap_slider.h"
#include "skin_button.h"
#include "control_id.h"
#include "diagnostics.h"
#include "enter_escape.h"
#include "page_context.h"
#include "skin.h"
#include "skin_style.h"
#include "skin_text.h"
#include "style_sheets.h"
#include "switcher/switcher_setup_dialog.h"
#include "switcher/bus_key.h"
#include "switcher/dialog_placement.h"
#include "switcher/chroma_key_panel.h"
#include "switcher/luma_key_panel.h"
#include "switcher/wipe_pattern_panel.h"
#include "switcher/camera_names_dialog.h"
#include "switcher/pip_panel.h"
#include "switcher/lever_panel.h"
#include "switcher/switcher_bitmaps.h"
#include "switcher_exchanges.h"
#include "switcher/switcher_shortcuts.h"

namespace {

namespace bitmap = vela::switcher_bitmap;
using vela::SettingsSubPage;
using vela::SwitcherState;

using vela::switcher_keys::Key;
using vela::switcher_keys::keys;
using vela::switcher_keys::kFtbId;

constexpr int kSettingsAreaId = 1166;
constexpr int kDurationEditId = 1040;
constexpr QRect kDurationEditPlace{560, 470, 40, 20};

// Text in the accent colour on the field colour, with the field rim as a 1 px border.
QString duration_edit_style() {
  return QStringLiteral(
             "QLineEdit { color: %1; background: %2; border: 1px solid %3; border-radius: 2px;"
             " padding: 0; font-size: 11px; }")
      .arg(vela::css_colour(vela::style::accent), vela::css_colour(vela::style::field),
           vela::css_colour(vela::style::field_rim));
}

// Each enumerator gives a panel whose Qt parent is the page. Qt deletes it with the page unless
// show_settings_sub_page deletes it first.
QWidget* create_settings_sub_page(vela::DevicePage* page, SettingsSubPage kind) {
  vela::PageContext& context = page->context();
  switch (kind) {
    case SettingsSubPage::Transition:
      return new WipePatternPanel(context, page);
    case SettingsSubPage::LumaKey:
      return new LumaKeyPanel(context, page);
    case SettingsSubPage::ChromaKey:
      return new ChromaKeyPanel(context, page);
    case SettingsSubPage::Pip:
      return new PipPanel(context, page);
  }
  return nullptr;
}

// true gives the configuration dialog; false gives the camera names dialog.
QDialog* create_dialog(vela::DevicePage* page, bool configuration) {
  vela::PageContext& context = page->context();
  if (configuration) return new SwitcherSetupDialog(context, page);
  return new CameraNamesDialog(context, page);
}

}  // namespace

// The bitmaps are registered before any key is made, since each key is given its picture when it
// is created. The subscription is made before open_with, so the Switcher notice open_with raises
// already reaches follow_record. The timer is named "timer2" from kFtbBlinkTimerId.
SwitcherPage::SwitcherPage(vela::PageContext& context, QWidget* parent)
    : vela::DevicePage(QStringLiteral("SwitcherPage"), kTemplateId, context, parent) {
  vela::register_switcher_bitmaps();
  m_ftb_blink_timer.setInterval(kFtbBlinkMs);
  m_ftb_blink_timer.setObjectName(QStringLiteral("timer%1").arg(kFtbBlinkTimerId));
  connect(&m_ftb_blink_timer, &QTimer::timeout, this, &SwitcherPage::on_ftb_blink);
  create_controls();
  m_record_changes = context.record_changes().observe([this](vela::RecordPart part) {
    if (part == vela::RecordPart::Switcher) follow_record();
    if (part == vela::RecordPart::CameraNames) show_camera_names();
  });
  open_with(context);
}

// release guards itself, so close_page followed by destruction closes the socket only once.
SwitcherPage::~SwitcherPage() { release(); }

// m_buttons gets one entry per table row, in table order, so m_buttons[row] belongs to
// keys()[row]; show_record depends on this pairing. Each click lambda captures its row, and bus
// keys are listed again in m_bus_keys under that same row.
void SwitcherPage::create_controls() {
  for (std::size_t row = 0; row < keys().size(); ++row) {
    const vela::switcher_keys::KeySpec& key = keys()[row];
    SkinButton* button = nullptr;
    if (key.key == Key::Program || key.key == Key::Preview) {
      auto* bus_key = new vela::BusKey(this);
      m_bus_keys.emplace_back(row, bus_key);
      button = bus_key;
    } else {
      button = new SkinButton(this);
    }
    vela::set_control_id(button, key.id);
    button->setup_skinned(key.place, vela::switcher_keys::pictures_of(key).normal);
    button->setAccessibleName(QString::fromLatin1(key.caption));
    button->setFocusPolicy(Qt::NoFocus);
    connect(button, &QAbstractButton::clicked, this, [this, row] { on_key(row); });
    m_buttons.emplace_back(key.id, button);
  }
  // The duration field opens on "02:00"; the lever panel is given this field when it is made.
  m_duration_edit = new QLineEdit(QStringLiteral("02:00"), this);
  vela::set_control_id(m_duration_edit, kDurationEditId);
  m_duration_edit->setGeometry(kDurationEditPlace);
  m_duration_edit->setAlignment(Qt::AlignCenter);
  // The keys take no focus either: a click puts the operator in the field.
  m_duration_edit->setFocusPolicy(Qt::ClickFocus);
  m_duration_edit->setStyleSheet(duration_edit_style());
  m_lever_panel = new vela::LeverPanel(*this, m_context, *this, *m_duration_edit);
  // An empty widget marks the settings area with its control id. Because it ignores the mouse,
  // clicks pass through it rather than stopping at it.
  auto* area = new QWidget(this);
  vela::set_control_id(area, kSettingsAreaId);
  area->setGeometry(kSettingsArea);
  area->setAttribute(Qt::WA_TransparentForMouseEvents);
  m_shortcuts = new vela::SwitcherShortcuts(*this, *this);
}

// The Transition sub-page is shown first and the record is set to name it. This keeps
// show_settings_sub_page's comparison with the record in step with the panel on screen. If the
// socket cannot be prepared, the page still opens and only a diagnostic is written, but the
// lever's worker is not started.
void SwitcherPage::open_with(vela::PageContext& context) {
  SwitcherState& state = context.switcher();
  vela::switcher_bus::open_page(state);
  m_settings_sub_page = create_settings_sub_page(this, SettingsSubPage::Transition);
  m_settings_sub_page->setGeometry(kSettingsArea);
  m_settings_sub_page->show();
  state.settings_sub_page = SettingsSubPage::Transition;
  m_lever_panel->open();
  // A page opened again shows what the record keeps, FTB blinking included.
  context.record_changes().changed(vela::RecordPart::Switcher);
  show_camera_names();
  vela::UdpLink& udp = context.m_link.udp_link();
  if (!udp.prepare_command_socket(context.m_link.current_device())) {
    vela::diag("create socket fail\n");
  } else {
    m_lever_panel->start_worker();
  }
}

// Linear search by control id over every key; nullptr when no key has that id.
SkinButton* SwitcherPage::button(int id) const {
  for (const auto& [key_id, button] : m_buttons) {
    if (key_id == id) return button;
  }
  return nullptr;
}

SkinButton* SwitcherPage::bus_button(bool program_bus, std::uint8_t source) const {
  return bus_key(program_bus, source);
}

// Example: (false, 3) finds the preview row captioned "3". Any source with no key on that bus
// gives nullptr.
vela::BusKey* SwitcherPage::bus_key(bool program_bus, std::uint8_t source) const {
  const Key bus = program_bus ? Key::Program : Key::Preview;
  for (const auto& [row, key] : m_bus_keys) {
    if (keys()[row].key == bus && keys()[row].source == source) return key;
  }
  return nullptr;
}

// The timer is started only when it is not already running, so repeated Switcher notices during a
// blink do not restart its 500 ms interval.
void SwitcherPage::follow_record() {
  if (m_context.switcher().fade_to_black_flag != 0) {
    if (!m_ftb_blink_timer.isActive()) m_ftb_blink_timer.start();
  } else {
    m_ftb_blink_timer.stop();
  }
  show_record();
}

void SwitcherPage::show_record() {
  for (std::size_t row = 0; row < keys().size(); ++row) {
    // While FTB blinks the timer owns its picture. Once the blink stops, the next pass gives FTB
    // its normal picture from picture_for.
    if (keys()[row].id == kFtbId && m_ftb_blink_timer.isActive()) continue;
    m_buttons[row].second->set_bitmap(vela::switcher_keys::picture_for(keys()[row], m_context.switcher()));
  }
  for (const auto& [row, key] : m_bus_keys)
    key->set_tally(vela::switcher_keys::tally_for(keys()[row], m_context.switcher()));
}

// Rerun on every CameraNames notice. An empty view becomes an empty QString, which clears the name
// under a key.
void SwitcherPage::show_camera_names() {
  for (const auto& [row, key] : m_bus_keys) {
    const std::u16string_view name = vela::switcher_keys::camera_name_for(keys()[row], m_context.camera_names());
    key->set_camera_name(QStringView(name.data(), static_cast<qsizetype>(name.size())).toString());
  }
}

// Program and preview keys pass their bus source with the press, and every other key passes 0. The
// default branch takes any kind that has neither a rule nor a dialog of its own, and does nothing.
void SwitcherPage::on_key(std::size_t row) {
  const vela::switcher_keys::KeySpec& key = keys()[row];
  if (const auto rule = vela::switcher_keys::rule_of(key.key)) {
    on_rule_key(*rule, key.source);
    return;
  }
  switch (key.key) {
    case Key::Auto:
      m_lever_panel->on_auto();
      break;
    case Key::Setup:
      on_dialog(m_configuration_dialog, true);
      break;
    case Key::Names:
      on_dialog(m_camera_names_dialog, false);
      break;
    default:
      break;
  }
}

void SwitcherPage::on_rule_key(vela::switcher_bus::Press press, std::uint8_t source) {
  // What the press says is written once its frame has left.
  const vela::DiagnosticsAfterFrame frame_first;
  const vela::switcher_bus::Outcome outcome = vela::switcher_exchanges::press(
      m_context.m_link, m_context.switcher(), m_context.record_changes(), press, source);
  // The sub-page changes only when the press was not refused and its outcome names a sub-page.
  if (!outcome.refused && outcome.sub_page) show_settings_sub_page(*outcome.sub_page);
}

void SwitcherPage::on_ftb_blink() {
  // Phase 0 shows the normal picture and phase 1 the lit one, flipping on each 500 ms tick. The
  // phase is not reset when the blink stops, so a later blink may begin on either picture.
  button(kFtbId)->set_bitmap(m_ftb_blink_phase == 0 ? bitmap::ftb_normal : bitmap::ftb_lit);
  m_ftb_blink_phase = m_ftb_blink_phase == 0 ? 1 : 0;
}

// The comparison is with the sub-page the record names, not with the widget on screen. The old
// panel is deleted before the new one is made, and the record is updated last.
void SwitcherPage::show_settings_sub_page(SettingsSubPage kind) {
  if (m_context.switcher().settings_sub_page == kind) return;
  if (m_settings_sub_page != nullptr) {
    m_settings_sub_page->hide();
    delete m_settings_sub_page;
  }
  m_settings_sub_page = create_settings_sub_page(this, kind);
  m_settings_sub_page->setGeometry(kSettingsArea);
  m_settings_sub_page->show();
  m_context.switcher().settings_sub_page = kind;
}

// dialog is a reference to one of the two dialog members, so each dialog is made once and kept for
// later opens; first tells open_beside it is new. The list of dialogs to avoid holds both members,
// one of which may still be nullptr.
void SwitcherPage::on_dialog(QDialog*& dialog, bool configuration) {
  const bool first = dialog == nullptr;
  if (first) {
    vela::diag("m_pSetConfigure = null \n");
    dialog = create_dialog(this, configuration);
  }
  // Beside the buses and the lever, never over them, nor over the other
  // dialog when there is room.
  std::vector<const QWidget*> keep_clear;
  for (const auto& [row, key] : m_bus_keys) keep_clear.push_back(key);
  keep_clear.push_back(m_lever_panel->lever());
  const QDialog* const others[] = {m_configuration_dialog, m_camera_names_dialog};
  vela::dialog_placement::open_beside(*dialog, first, *this, keep_clear, others);
}

void SwitcherPage::close_page() { release(); }

// Stops only the worker; the socket stays open until release.
void SwitcherPage::stop_senders() { m_lever_panel->stop_worker(); }

// m_released makes the call run once. The socket is closed only while its descriptor is open (not
// -1).
void SwitcherPage::release() {
  if (m_released) return;
  m_released = true;
  m_ftb_blink_timer.stop();
  // The worker sends on the socket: it ends before the socket closes.
  m_lever_panel->stop_worker();
  vela::UdpLink& udp = m_context.m_link.udp_link();
  if (udp.m_command_socket_fd != -1) {
    udp.close();
    vela::diag("close the switcher socket \n");
  }
}

// The background is scaled to the page's size. The device's address is drawn right-aligned in the
// top band, and nothing is drawn there without a current device.
void SwitcherPage::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.drawPixmap(rect(), vela::Skin::pixmap(bitmap::background, size()));
  const vela::DeviceEntry* device = m_context.m_link.current_device();
  if (device == nullptr) return;
  const QString where = QString::fromStdString(device->address_text());
  vela::paint_label(p, QRectF(620, 16, width() - 640, 28), where, vela::style::accent, 13,
                    Qt::AlignRight | Qt::AlignVCenter);
}

void SwitcherPage::keyPressEvent(QKeyEvent* event) {
  // Enter and Escape stop here; every other key goes to DevicePage.
  if (!vela::swallow_enter_escape(event)) vela::DevicePage::keyPressEvent(event);
}

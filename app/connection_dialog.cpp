/*
 * A tool window for choosing how the panel reaches its devices: a mode list, an IPv4 address field
 * with a Change IP button for network mode, and port and baud lists with a Connect button for
 * serial mode. The SerialConnection it owns does the work. The dialog passes the operator's
 * actions to it and listens to its port_opened, port_closed and connected_changed signals. On
 * those signals it relabels the button, locks or unlocks the port lists and swaps the status icon.
 * Closing, Escape and Enter only hide the dialog, so the same object and its connection stay alive
 * between showings.
 */
#include "connection_dialog.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

#include "skin/shell_bitmaps.h"
#include "style_sheets.h"

#include "connection_form.h"
#include "control_id.h"
#include "diagnostics.h"
#include "drop_down_list.h"
#include "ipv4_address_edit.h"
#include "new_address_check.h"
#include "operator_message.h"
#include "page_context.h"
#include "question_box.h"
#include "search_coverage_line.h"
#include "serial_connection.h"
#include "skin.h"
#include "skin_paint.h"
#include "skin_text.h"

namespace {

// Control ids.
constexpr int kModeListId = 1103;
constexpr int kAddressId = 1036;
constexpr int kChangeIpId = 1032;
constexpr int kPortListId = 1014;
constexpr int kBaudListId = 1015;
constexpr int kConnectId = 1011;
constexpr int kStatusIconId = 1104;

// Shared by the field's caption and by the refusal message in on_change_ip, so both name the field
// the same way.
const QString kAddressCaptionText = QStringLiteral("Dev IP");
// The connect button switches between these two captions as the port opens and closes.
const QString kConnectCaption = QStringLiteral("Connect");
const QString kDisconnectCaption = QStringLiteral("Disconnect");

// The dialog says on the console each step of a connect.
constexpr vela::ConnectDiagnostics kConnectDiagnostics{"close the com \n", "com open success \n", "com open failed \n"};

using namespace vela::connection_form;
// Lines up with the other fields at kFieldX; the rest of the form's geometry comes from
// connection_form.
constexpr QRect kChangeIpButton(kFieldX, 142, 120, 32);

// autoDefault is off so no button becomes the default for Enter; keyPressEvent handles Enter
// itself.
QPushButton* make_button(QWidget* parent, int id, const QString& caption, const QRect& place) {
  auto* button = new QPushButton(caption, parent);
  vela::set_control_id(button, id);
  button->setAutoDefault(false);
  button->setGeometry(place);
  return button;
}

// The dialog and the connection each number the LAN and serial entries; these checks stop the
// build if the two numberings disagree.
static_assert(ConnectionDialog::kLanPortIndex == vela::SerialConnection::kLanPortIndex);
static_assert(ConnectionDialog::kSerialPortIndex == vela::SerialConnection::kSerialPortIndex);

}  // namespace

// A tool window with only a title and a close button. The connection is made before the controls
// because initialise calls fill_form on it and the connect button's handler calls it.
ConnectionDialog::ConnectionDialog(vela::PageContext& context, QWidget* parent) : QDialog(parent), m_context(context) {
  setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setWindowTitle(QStringLiteral("Configure"));
  setFont(vela::skin_font(12, false));
  resize(kWidth, kHeight);
  // Parented to the dialog, so Qt deletes it with the dialog.
  m_connection = new vela::SerialConnection(m_context, this, kConnectDiagnostics);
  connect(m_connection, &vela::SerialConnection::port_opened, this, &ConnectionDialog::show_port_opened);
  connect(m_connection, &vela::SerialConnection::port_closed, this, &ConnectionDialog::show_port_closed);
  connect(m_connection, &vela::SerialConnection::connected_changed, this, &ConnectionDialog::show_connected);
  create_controls();
  initialise();
}

ConnectionDialog::~ConnectionDialog() { vela::diag("free the p\n"); }

void ConnectionDialog::create_controls() {
  // The three style sheets are joined into one because setStyleSheet replaces any earlier sheet
  // rather than adding to it.
  setStyleSheet(vela::caption_label_style() + vela::drop_down_list_style() + vela::push_button_style());

  add_caption(this, QStringLiteral("Connection Mode"), kModeCaption);
  m_mode_list = add_list(this, kModeListId, kModeList);
  connect(m_mode_list, &QComboBox::activated, this, &ConnectionDialog::on_mode_selected);
  // Owned through its parent and not kept in a member; it gets the link's UDP link.
  new vela::SearchCoverageLine(m_context.m_link.udp_link(), this);

  add_caption(this, kAddressCaptionText, kAddressCaption);
  m_address = new Ipv4AddressEdit(this);
  vela::set_control_id(m_address, kAddressId);
  m_address->setGeometry(kAddressField);
  m_change_ip = make_button(this, kChangeIpId, QStringLiteral("Change  IP"), kChangeIpButton);
  connect(m_change_ip, &QPushButton::clicked, this, &ConnectionDialog::on_change_ip);

  add_caption(this, QStringLiteral("Serial Port"), kPortCaption);
  m_port_list = add_list(this, kPortListId, kPortList);
  // Long port names are shortened in the middle of the popup, so both ends stay visible.
  m_port_list->view()->setTextElideMode(Qt::ElideMiddle);
  add_caption(this, QStringLiteral("Baud Rate"), kBaudCaption);
  m_baud_list = add_list(this, kBaudListId, kBaudList);
  m_connect = make_button(this, kConnectId, kConnectCaption, kConnectButton);
  // toInt gives 0 for baud text that is not a number, and that 0 is what the connection then
  // receives.
  connect(m_connect, &QPushButton::clicked, this, [this] {
    m_connection->connect_or_disconnect(m_port_list->currentText(), m_baud_list->currentText().toInt());
  });

  m_status_icon = new QLabel(this);
  vela::set_control_id(m_status_icon, kStatusIconId);
  m_status_icon->setGeometry(kStatusIcon);
  m_status_icon->setAlignment(Qt::AlignCenter);
}

void ConnectionDialog::initialise() {
  // The icon's rectangle is remembered so show_connected can repaint just that area.
  m_status_rect = m_status_icon->geometry();
  m_connection->fill_form(m_mode_list, m_address, m_port_list, m_baud_list);

  // The serial controls start disabled until a mode choice in on_mode_selected enables them, and
  // the icon starts as disconnected.
  m_connect->setEnabled(false);
  m_port_list->setEnabled(false);
  m_baud_list->setEnabled(false);
  show_connected(false);
}

bool ConnectionDialog::connected() const { return m_connection->connected(); }

void ConnectionDialog::on_mode_selected(int index) {
  // choose_mode returns true for serial. Each control group is then on for one mode and off for
  // the other: serial turns on connect, port and baud and turns off address and Change IP.
  const bool serial = m_connection->choose_mode(index);
  m_connect->setEnabled(serial);
  m_port_list->setEnabled(serial);
  m_baud_list->setEnabled(serial);
  m_address->setEnabled(!serial);
  m_change_ip->setEnabled(!serial);
  // The serial port stays open; commands now travel over the network.
  if (!serial) m_connection->let_go();
}

void ConnectionDialog::on_change_ip() {
  vela::PageContext* main = &m_context;
  vela::LinkSession& link = main->m_link;
  // In network mode with no device found by search there is nobody to address, so nothing is sent;
  // serial mode skips this check.
  if (link.connection_mode() != vela::connection_mode::kSerial && link.found_device_count() == 0) return;
  // A blank or half-typed field would go out as zeros; an address the device
  // would take but no one could reach it at is refused before anything leaves.
  const vela::NewAddressTexts texts{m_address->text().toStdString(), {}, {}};
  if (const auto refusal = vela::refuse_new_address(texts)) {
    // The message names the field with the same caption the operator sees.
    vela::show_operator_message(vela::address_refusal_message(*refusal, kAddressCaptionText.toStdString()));
    return;
  }
  const vela::Question question{QString::fromStdString(vela::new_address_question(texts)),
                                QStringLiteral("Change address")};
  // Nothing is sent unless the operator confirms.
  if (!main->operator_confirms(this, question)) return;
  // The shared payload is zeroed first so every byte after the address is zero, then the address
  // bytes are copied to its front. The payload must be at least as long as the address.
  main->m_set_address_payload.fill(0);
  const auto address = m_address->address();
  std::copy(address.begin(), address.end(), main->m_set_address_payload.begin());
  link.send_command(vela::code::kSetAddress, main->m_set_address_payload);
}

// While a port is open its port and baud cannot change, and the button now closes it.
void ConnectionDialog::show_port_opened() {
  m_connect->setText(kDisconnectCaption);
  m_port_list->setEnabled(false);
  m_baud_list->setEnabled(false);
}

void ConnectionDialog::show_port_closed() {
  m_connect->setText(kConnectCaption);
  m_port_list->setEnabled(true);
  m_baud_list->setEnabled(true);
}

void ConnectionDialog::show_connected(bool connected) {
  // The chosen bitmap id is also stored as the label's iconId property.
  const int icon = connected ? vela::shell_bitmap::status_connected : vela::shell_bitmap::status_disconnected;
  m_status_icon->setPixmap(vela::Skin::pixmap(icon, vela::shell_bitmap::status_icon_size));
  m_status_icon->setProperty("iconId", icon);
  update(m_status_rect);
}

// The skin background is scaled to the whole dialog, then two grooves separate the network and
// serial bands.
void ConnectionDialog::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.drawPixmap(rect(), vela::Skin::pixmap(vela::shell_bitmap::connection_background, size()));
  vela::paint_groove(painter, kSeparatorLeft, kSeparatorRight, kNetworkBandTop);
  vela::paint_groove(painter, kSeparatorLeft, kSeparatorRight, kSerialBandTop);
}

void ConnectionDialog::keyPressEvent(QKeyEvent* event) {
  // Enter hides the dialog like Escape does; no button takes it.
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

// accept and reject both only hide the dialog, so it keeps its state for the next time it is
// shown.
void ConnectionDialog::accept() { hide_dialog(); }

void ConnectionDialog::reject() { hide_dialog(); }

void ConnectionDialog::hide_dialog() {
  vela::diag(" close \n");
  hide();
}

/*
 * Builds and runs the SETTING sub-page. Six drop-down lists come from the kLists table and three
 * address fields from kAddressFields. m_lists and m_address_fields are kept in table order so an
 * index or id maps back to its entry. The lists show the settings record through show_settings, at
 * start and on every settings notice. An operator's choice goes through on_list_chosen to the
 * matching settings change, which talks to the device and the record. The address part validates
 * the three texts, asks for confirmation, builds a payload and sends it over UDP. The defaults key
 * asks first, restores the defaults, then reselects the lists.
 */
#include "multiviewer/multiviewer_settings_tab.h"

#include "skin_button.h"
#include "control_id.h"
#include "drop_down_list.h"
#include "ipv4_address_edit.h"
#include "multiviewer/multiviewer_preview_host.h"
#include "multiviewer/multiviewer_fields.h"
#include "multiviewer_exchanges.h"
#include "multiviewer_settings_changes.h"
#include "multiviewer_device_rules.h"
#include "multiviewer_protocol.h"
#include "new_address_check.h"
#include "operator_message.h"
#include "page_context.h"
#include "question_box.h"
#include "skin_style.h"
#include "skin_text.h"

namespace {

namespace mv = vela::multiviewer;
namespace fields = vela::multiviewer_fields;
namespace changes = vela::multiviewer_settings_changes;
using vela::MultiviewerSettings;

// Group box control id passed to the sub-page base.
constexpr int kGroupBoxId = 1029;
// Sits between the settings block, which ends at the default key (138 + 30 = 168), and the first
// address row at 200.
constexpr int kSeparatorY = 180;

// Selects which item list a drop-down is filled with.
enum class Items { OnOff, AudioChannels, Resolutions };

struct SettingList {
  int id;
  const char* caption;
  Items items;
  QPoint at;  // caption's top left; the list lies beneath it
};

// Three columns of two: audio, resolution, window borders and lock.
constexpr std::array<SettingList, 6> kLists = {{
    {MultiviewerSettingsTab::kAudioMeterListId, "Audio Meter Enable", Items::OnOff, {28, 20}},
    {MultiviewerSettingsTab::kAudioSourceListId, "Audio Source", Items::AudioChannels, {28, 80}},
    {MultiviewerSettingsTab::kResolutionDisplayListId, "Resolution Enable", Items::OnOff, {178, 20}},
    {MultiviewerSettingsTab::kResolutionTypeListId, "Resolution Type", Items::Resolutions, {178, 80}},
    {MultiviewerSettingsTab::kBorderListId, "Border Enable", Items::OnOff, {328, 20}},
    {MultiviewerSettingsTab::kLockListId, "Lock State", Items::OnOff, {328, 80}},
}};
// The list starts right under its 20-pixel caption. For example, Audio Source's list lies at (28,
// 100).
constexpr QSize kListCaptionSize(134, 20);
constexpr QSize kListSize(134, 26);

// One address row: control id, caption and row top.
struct AddressField {
  int id;
  const char* caption;
  int y;
};
// In the order of vela::AddressFormField, which names a refused field.
constexpr std::array<AddressField, 3> kAddressFields = {{
    {MultiviewerSettingsTab::kAddressFieldId, "IP Address", 200},
    {MultiviewerSettingsTab::kMaskFieldId, "Subnet Mask", 244},
    {MultiviewerSettingsTab::kGatewayFieldId, "Gateway", 288},
}};
// The caption spans from x 40 to the field's x 170, so it is 130 pixels wide.
constexpr int kAddressCaptionX = 40;
constexpr int kAddressFieldX = 170;
constexpr QSize kAddressFieldSize(180, 28);

// The default key is in the third column, under the lock list (80 + 20 + 26 = 126, key at 138).
// The address key is under the gateway row.
constexpr QRect kDefaultButtonPlace(328, 138, 134, 30);
constexpr QRect kSetAddressButtonPlace(328, 336, 134, 30);

// The mask field is always prefilled with this, not read from the device.
const QString kDefaultMask = QStringLiteral("255.255.255.0");

// The device's gateway is guessed as host 1 of its own network.
QString gateway_guess(const QString& address) {
  // Keeps everything up to the last dot and appends 1, so a.b.c.d becomes a.b.c.1. Text with no
  // dot, such as an empty address, gives just "1".
  const qsizetype dot = address.lastIndexOf(QLatin1Char('.'));
  return dot < 0 ? QStringLiteral("1") : address.left(dot + 1) + QLatin1Char('1');
}

// Only the channel list depends on the model's window count. The trailing return covers a value
// outside the enum.
QStringList items_of(Items items, int model_window_count) {
  switch (items) {
    case Items::OnOff:
      return fields::on_off_items();
    case Items::AudioChannels:
      return fields::channel_items(model_window_count);
    case Items::Resolutions:
      return fields::resolution_items();
  }
  return {};
}

// Any non-zero device byte means on.
int on_off_item(std::uint8_t value) { return value != 0 ? 1 : 0; }

// Names what the panel takes the device to be afterwards.
vela::Question restore_defaults_question(std::uint8_t model_window_count) {
  namespace defaults = mv::device_defaults;
  // Both numbers come from the device_defaults table: the layout code for this model's window
  // count and the default resolution's table text.
  return {QStringLiteral("Restore the device's factory settings?\nIt goes back to all %1 windows, output %2, "
                         "audio meters and window labels on, resolution labels off.")
              .arg(defaults::layout_code(model_window_count))
              .arg(QString::fromLatin1(mv::resolution_of_code(defaults::kResolutionCode)->text)),
          QStringLiteral("Restore")};
}

}  // namespace

// Controls must exist before show_settings and fill_addresses, since both look them up by id.
MultiviewerSettingsTab::MultiviewerSettingsTab(vela::MultiviewerPreviewHost& container, QWidget* parent)
    : MultiviewerSubPageBase(container, parent, kTemplateId, kGroupBoxId) {
  // One line from x 20 to 470 at kSeparatorY.
  set_separator_lines({QLine(20, kSeparatorY, 470, kSeparatorY)});
  create_controls();
  show_settings();
  fill_addresses();
  // A setting changed by other than these lists (a remote control, a
  // snapshot, a read) shows at once.
  m_record_changes = m_context.record_changes().observe([this](vela::RecordPart part) {
    // Other record parts are ignored here; only the settings lists follow the record.
    if (part == vela::RecordPart::MultiviewerSettings) show_settings();
  });
}

void MultiviewerSettingsTab::create_controls() {
  // Capped at 16 so the channel list never offers more sources than the page's 16 windows.
  const int model_window_count = std::min<int>(m_context.m_model_window_count, 16);
  for (std::size_t i = 0; i < kLists.size(); ++i) {
    const SettingList& entry = kLists[i];
    fields::make_caption(this, QString::fromLatin1(entry.caption), QRect(entry.at, kListCaptionSize));
    DropDownList* list =
        fields::make_list(this, entry.id, QRect(entry.at + QPoint(0, kListCaptionSize.height()), kListSize),
                          items_of(entry.items, model_window_count));
    // The slot captures the table index, not the id; on_list_chosen maps it back through kLists.
    // QComboBox::activated is emitted only on a user's choice, so programmatic selection does not
    // reach here.
    connect(list, &QComboBox::activated, this, [this, i](int item) { on_list_chosen(i, item); });
    // Stored at the table's index, which list() relies on.
    m_lists[i] = list;
  }
  m_default_button = make_text_button(kDefaultButtonId, QStringLiteral("Set  Default"), kDefaultButtonPlace);
  connect(m_default_button, &QAbstractButton::clicked, this, &MultiviewerSettingsTab::on_set_default);

  for (std::size_t i = 0; i < kAddressFields.size(); ++i) {
    const AddressField& entry = kAddressFields[i];
    // The caption is as tall as the field (28) and fills the gap up to the field's x.
    fields::make_caption(this, QString::fromLatin1(entry.caption),
                         QRect(QPoint(kAddressCaptionX, entry.y), QSize(kAddressFieldX - kAddressCaptionX, 28)));
    // Parented to the page, so Qt deletes it with the page. Its index follows kAddressFields,
    // which on_set_address relies on when it reads slots 0, 1 and 2.
    auto* field = new Ipv4AddressEdit(this);
    vela::set_control_id(field, entry.id);
    field->setGeometry(QRect(QPoint(kAddressFieldX, entry.y), kAddressFieldSize));
    m_address_fields[i] = field;
  }
  m_set_address_button = make_text_button(kSetAddressButtonId, QStringLiteral("Set  IP"), kSetAddressButtonPlace);
  connect(m_set_address_button, &QAbstractButton::clicked, this, &MultiviewerSettingsTab::on_set_address);
}

// Gives the key the same face in all three background states, so only the caption ink changes
// between out, focus and pointer-over.
SkinButton* MultiviewerSettingsTab::make_text_button(int id, const QString& caption, const QRect& place) {
  auto* button = new SkinButton(this);
  vela::set_control_id(button, id);
  button->setText(caption);
  button->setGeometry(place);
  // Keeps the key from becoming a dialog's default button when it takes focus.
  button->setAutoDefault(false);
  button->setFont(vela::skin_font(12, true));
  for (const auto index : {SkinButton::colour_bk_in, SkinButton::colour_bk_out, SkinButton::colour_bk_focus}) {
    button->set_colour(index, vela::style::text_key_face);
  }
  button->set_colour(SkinButton::colour_fg_out, vela::style::text_key_caption);
  button->set_colour(SkinButton::colour_fg_focus, vela::style::text_key_caption);
  // Brighter under the pointer, so the key answers before it is pressed.
  button->set_colour(SkinButton::colour_fg_in, vela::style::caption);
  return button;
}

// Linear search of the six-entry table; an id not in kLists gives nullptr.
DropDownList* MultiviewerSettingsTab::list(int id) const {
  for (std::size_t i = 0; i < kLists.size(); ++i) {
    if (kLists[i].id == id) return m_lists[i];
  }
  return nullptr;
}

// Same search over the three address rows; an unknown id gives nullptr.
Ipv4AddressEdit* MultiviewerSettingsTab::address_field(int id) const {
  for (std::size_t i = 0; i < kAddressFields.size(); ++i) {
    if (kAddressFields[i].id == id) return m_address_fields[i];
  }
  return nullptr;
}

// Maps record bytes to list positions. The resolution type is used as a position directly, on/off
// bytes become 0 or 1, and the 1-based audio channel becomes a 0-based item (channel 1 → item 0).
void MultiviewerSettingsTab::show_settings() {
  const MultiviewerSettings& settings = m_context.multiviewer().m_settings;
  fields::select_quietly(list(kResolutionTypeListId), settings.resolution_type);
  fields::select_quietly(list(kResolutionDisplayListId), on_off_item(settings.resolution_enable));
  fields::select_quietly(list(kAudioMeterListId), on_off_item(settings.audio_meter_enable));
  fields::select_quietly(list(kAudioSourceListId), settings.audio_source_channel - 1);
  fields::select_quietly(list(kBorderListId), on_off_item(settings.border_enable));
  fields::select_quietly(list(kLockListId), on_off_item(settings.lock_state));
}

// With no current device the address is empty and the gateway guess is "1".
void MultiviewerSettingsTab::fill_addresses() {
  const vela::DeviceEntry* device = m_context.m_link.current_device();
  const QString address = device != nullptr ? QString::fromStdString(device->address_text()) : QString();
  address_field(kAddressFieldId)->set_address_text(address);
  address_field(kMaskFieldId)->set_address_text(kDefaultMask);
  address_field(kGatewayFieldId)->set_address_text(gateway_guess(address));
}

void MultiviewerSettingsTab::on_list_chosen(std::size_t index, int item) {
  // A negative item means no entry, so nothing is sent.
  if (item < 0) return;
  // List positions map straight to device bytes, except the audio source, which adds 1 back. For
  // example, item 2 becomes channel 3.
  const auto v = static_cast<std::uint8_t>(item);
  vela::LinkSession& link = m_context.m_link;
  vela::MultiviewerState& state = m_context.multiviewer();
  vela::RecordChanges& notices = m_context.record_changes();
  // Each id in kLists has its own case; each change gets the link, the record and the notices
  // together.
  switch (kLists[index].id) {
    case kAudioMeterListId:
      changes::set_meters(link, state, notices, v);
      break;
    case kAudioSourceListId:
      changes::set_audio_source(link, state, notices, static_cast<std::uint8_t>(v + 1));
      break;
    case kResolutionTypeListId:
      changes::set_output_resolution(link, state, notices, v);
      break;
    case kResolutionDisplayListId:
      changes::set_resolution_labels(link, state, notices, v);
      break;
    case kBorderListId:
      changes::set_border(link, state, notices, v);
      break;
    case kLockListId:
      changes::set_lock(link, state, notices, v);
      break;
  }
}

void MultiviewerSettingsTab::on_set_address() {
  // An address the device would take but no one could reach it at is
  // refused before anything leaves.
  const vela::NewAddressTexts texts{m_address_fields[0]->text().toStdString(),
                                    m_address_fields[1]->text().toStdString(),
                                    m_address_fields[2]->text().toStdString()};
  // A refusal names the field, and its position indexes kAddressFields to get the caption for the
  // operator's message.
  if (const auto refusal = vela::refuse_new_address(texts)) {
    const auto& entry = kAddressFields[static_cast<std::size_t>(refusal->field)];
    vela::show_operator_message(vela::address_refusal_message(*refusal, entry.caption));
    return;
  }
  const vela::Question question{QString::fromStdString(vela::new_address_question(texts)),
                                QStringLiteral("Change address")};
  // If the operator declines, nothing is built or sent.
  if (!m_context.operator_confirms(this, question)) return;
  const vela::Bytes payload = mv::set_address_payload(m_address_fields[0]->address(), m_address_fields[1]->address(),
                                                      m_address_fields[2]->address());
  // The send reads the context's own payload buffer, so the new bytes are copied there first.
  std::copy(payload.begin(), payload.end(), m_context.m_set_address_payload.begin());
  // This command goes over UDP rather than the link's usual exchange.
  vela::multiviewer_exchanges::send_over_udp(m_context.m_link, mv::code::kSetAddress, m_context.m_set_address_payload);
}

void MultiviewerSettingsTab::on_set_default() {
  // The question names the defaults for this model's window count before anything is changed.
  if (!m_context.operator_confirms(this, restore_defaults_question(m_context.m_model_window_count))) return;
  vela::multiviewer_settings_changes::restore_defaults(m_context.m_link, m_context.multiviewer(),
                                                       m_context.record_changes(), m_context.m_model_window_count);
  // The lists show the defaults even when the command could not leave.
  namespace defaults = mv::device_defaults;
  // The default resolution code is turned into its list position through the resolution table.
  fields::select_quietly(list(kResolutionTypeListId), mv::resolution_of_code(defaults::kResolutionCode)->position);
  fields::select_quietly(list(kResolutionDisplayListId), defaults::kResolutionDisplay);
  fields::select_quietly(list(kAudioMeterListId), defaults::kMeterDisplay);
  // Item 0 is audio channel 1, the default source.
  fields::select_quietly(list(kAudioSourceListId), 0);
  // Item 1 is ON, the same mapping on_off_item gives any non-zero byte.
  fields::select_quietly(list(kBorderListId), 1);
}

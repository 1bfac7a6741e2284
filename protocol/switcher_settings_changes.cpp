/*
 * Applies one switcher settings change at a time, for the sub-pages, the configuration dialog and
 * the remote control. Each function first writes the new value into the SwitcherState record, then
 * sends the command through switcher_exchanges. Last, it passes the send result through announced,
 * which reports RecordPart::SwitcherSettings to RecordChanges. Because the record is written
 * before the send, it keeps the new value even when the datagram did not leave; the returned bool
 * only tells the caller whether it left. The chroma functions also write the colour kept for the
 * key type to the diagnostics.
 */
#include "switcher_settings_changes.h"

#include <algorithm>

#include "diagnostics.h"
#include "record_changes.h"
#include "switcher_exchanges.h"
#include "switcher_protocol.h"
#include "switcher_tables.h"

namespace vela::switcher_settings_changes {
namespace {

namespace sw = switcher;

// Diagnostic line formats indexed by colour channel (0 red, 1 green, 2 blue), so a channel number
// selects its own line directly.
const char* const kChannelLines[sw::kColourChannels] = {" r = %d \n", " g = %d \n", " b = %d \n"};

// The record changed before the datagram went; its views hear of it after.
bool announced(RecordChanges& changes, bool left) {
  // Reported whatever the send result was, since the record already holds the new value; the
  // result is only passed back to the caller.
  changes.changed(RecordPart::SwitcherSettings);
  return left;
}

}  // namespace

bool set_wipe_pattern(LinkSession& link, SwitcherState& state, RecordChanges& changes, std::uint8_t pattern) {
  state.wipe_pattern = pattern;
  return announced(changes, switcher_exchanges::send_setting(link, sw::code::kWipePattern, pattern));
}

bool set_keyer_source(LinkSession& link, SwitcherState& state, RecordChanges& changes, Keyer keyer,
                      std::uint8_t source_index) {
  // One flag picks both the record field and the command code: Luma pairs luma_key_source with
  // kLumaKeySource, and Chroma pairs chroma_key_source with kChromaKeySource.
  const bool luma = keyer == Keyer::Luma;
  (luma ? state.luma_key_source : state.chroma_key_source) = source_index;
  return announced(changes, switcher_exchanges::send_setting(
                                link, luma ? sw::code::kLumaKeySource : sw::code::kChromaKeySource, source_index));
}

bool set_luma_colour(LinkSession& link, SwitcherState& state, RecordChanges& changes, int channel, std::uint8_t value) {
  sw::set_luma_channel(state, channel, value);
  return announced(changes, switcher_exchanges::send_key_colour(link, channel, value));
}

int kept_chroma_type(const SwitcherState& state) {
  // Clamps to the last type index, so a record byte of 5 yields kChromaKeyTypeCount - 1, while
  // values below the count pass through unchanged.
  return std::min<int>(state.chroma_key_type, sw::kChromaKeyTypeCount - 1);
}

bool set_chroma_type(LinkSession& link, SwitcherState& state, RecordChanges& changes, int type) {
  // Runs before the record changes: it logs the type as 1 for type 0 and 2 for any other, then the
  // colour the record keeps for that type, one channel per line.
  diag(type == 0 ? "1 \n" : "2 \n");
  const sw::KeyColour colour = sw::chroma_colour(state, type);
  for (int c = 0; c < sw::kColourChannels; ++c) diag(kChannelLines[c], colour.channel(c));
  // Stored as given without clamping; set_chroma_colour reads it back through kept_chroma_type,
  // which keeps the index in range.
  state.chroma_key_type = static_cast<std::uint8_t>(type);
  return announced(changes,
                   switcher_exchanges::send_setting(link, sw::code::kChromaKeyType, static_cast<std::uint8_t>(type)));
}

bool set_chroma_colour(LinkSession& link, SwitcherState& state, RecordChanges& changes, int channel,
                       std::uint8_t value) {
  // The colour goes to the type the record keeps, clamped, so the channel lands in the colour of
  // the type last chosen.
  const int type = kept_chroma_type(state);
  sw::set_chroma_channel(state, type, channel, value);
  const bool left = switcher_exchanges::send_key_colour(link, channel, value);
  // Logged after the send and read back from the record rather than from value, so it shows what
  // the record now holds for that channel.
  diag(kChannelLines[channel], sw::chroma_colour(state, type).channel(channel));
  return announced(changes, left);
}

bool set_pip_list(LinkSession& link, SwitcherState& state, RecordChanges& changes, int list, std::uint8_t index) {
  sw::pip_list_field(state, list) = index;
  return announced(changes,
                   switcher_exchanges::send_setting(link, sw::kPipListCodes[static_cast<std::size_t>(list)], index));
}

bool set_pip_window(LinkSession& link, SwitcherState& state, RecordChanges& changes, int value_index,
                    int bar_position) {
  // Position p with scale s goes out as p × s, cast to 16 bits, and the record keeps exactly the
  // value that is sent.
  const auto value = static_cast<std::uint16_t>(bar_position * sw::kPipScales[static_cast<std::size_t>(value_index)]);
  sw::pip_window_field(state, value_index) = value;
  return announced(changes, switcher_exchanges::send_pip_window_value(link, value_index, value));
}

bool set_output_resolution(LinkSession& link, SwitcherState& state, RecordChanges& changes, int list_index) {
  // The record keeps the list index, while the payload carries the code that resolution_code maps
  // that index to.
  state.output_resolution = static_cast<std::uint8_t>(list_index);
  const std::uint8_t payload[] = {sw::resolution_code(list_index)};
  return announced(changes, switcher_exchanges::send(link, sw::code::kOutputResolution, payload));
}

bool set_slider_rate(LinkSession& link, SwitcherState& state, RecordChanges& changes, int rate, int tenths) {
  // Rates are numbered from 1, so rate 1 lands in element 0. at() throws for a rate outside the
  // array, and it does so before anything is sent or announced.
  state.slider_rate_tenths.at(static_cast<std::size_t>(rate - 1)) = static_cast<std::uint8_t>(tenths);
  // The payload pairs the rate number with the millisecond duration that rate_milliseconds derives
  // from the tenths.
  return announced(changes, switcher_exchanges::send(
                                link, sw::code::kSliderRate,
                                sw::byte_u16_payload(static_cast<std::uint8_t>(rate), sw::rate_milliseconds(tenths))));
}

bool set_window_input(LinkSession& link, SwitcherState& state, RecordChanges& changes, int window,
                      std::uint8_t source_index) {
  // Windows are numbered from 1, as rates are. The two-byte payload is the window number followed
  // by the source index.
  state.window_inputs.at(static_cast<std::size_t>(window - 1)) = source_index;
  const std::uint8_t payload[] = {static_cast<std::uint8_t>(window), source_index};
  return announced(changes, switcher_exchanges::send(link, sw::code::kWindowInput, payload));
}

}  // namespace vela::switcher_settings_changes

#pragma once
// The switcher's exchanges, shared by the page, its settings sub-pages and
// its dialogs. Every switcher command is a UDP datagram with link flag 1,
// whatever the connection mode, sent on the socket the page keeps open.
#include <cstdint>
#include <string>
#include <string_view>

#include "frame.h"
#include "switcher_bus_rules.h"
#include "switcher_state.h"

namespace vela {

class LinkSession;
class RecordChanges;

namespace switcher_exchanges {

// Sends one switcher command to the current device, then pauses 10 ms.
// Nothing is received; a send that cannot leave changes nothing else.
// True when the datagram left.
bool send(LinkSession& link, std::uint8_t command_code, ByteView payload = {});

// The settings sub-pages' commands: a one-byte setting (a keyer's or the
// PIP's source, a PIP border list, the chroma key type, the wipe pattern),
// a key colour channel (0 red, 1 green, 2 blue) and a PIP window value
// (0 X, 1 Y, 2 width). True when the datagram left.
bool send_setting(LinkSession& link, std::uint8_t command_code, std::uint8_t value);
bool send_key_colour(LinkSession& link, int channel, std::uint8_t value);
bool send_pip_window_value(LinkSession& link, int value_index, std::uint16_t value);

// A press on a key that has a rule (buses, layers, transitions, Cut, FTB):
// the record changes, the notes before, the command and the notes after go
// out, then the record's observers hear of the change. A refused press
// changes and sends nothing, and nobody is told.
switcher_bus::Outcome press(LinkSession& link, SwitcherState& state, RecordChanges& changes, switcher_bus::Press press,
                            std::uint8_t source = bus_source::kNone);

// The same press for a caller that must know its command left (a
// recall's step): the record takes the press's change only then, and only
// then are the observers told. False for a refused press too.
bool press_if_left(LinkSession& link, SwitcherState& state, RecordChanges& changes, switcher_bus::Press press,
                   std::uint8_t source = bus_source::kNone);

// At the end of a transition: program and preview change places, without
// a command, and the observers hear of it.
void swap_program_preview(SwitcherState& state, RecordChanges& changes);

// What came of a camera name sent: the switcher took it, refused it (an
// answer with a non-zero status), or gave no answer in time. A camera
// index outside 0..10 sends nothing and counts as no answer.
enum class CameraNameOutcome { Accepted, Refused, NoAnswer };

// Sends camera `camera_index`'s (0..10) name as held in `names` and waits
// up to 500 ms for the switcher's acknowledgement, reported as a diagnostic
// line.
CameraNameOutcome send_camera_name(LinkSession& link, const CameraNames& names, int camera_index);

// Names camera `camera_index` (0..10): sends `name` and, unless the switcher
// refuses it, keeps it in `names` as the name the panel last sent, so the
// record never claims a name the switcher turned down. With no answer in
// time the name is kept all the same: like every other switcher command it
// may well have been taken. The observers hear of a name that changed.
CameraNameOutcome name_camera(LinkSession& link, CameraNames& names, RecordChanges& changes, int camera_index,
                              const std::u16string& name);

}  // namespace switcher_exchanges
}  // namespace vela

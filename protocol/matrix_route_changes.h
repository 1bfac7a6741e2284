#pragma once
// The routing tab's ONE TO ALL and ONE TO ONE, shared by the tab's keys and
// the remote control: the routing table changes, the text goes out over the
// carrier of the connection mode, and the views hear of it. A locked matrix
// and a closed serial port change and send nothing.
#include <cstdint>

#include "matrix_state.h"

namespace vela {

class LinkSession;
class RecordChanges;

namespace matrix_route_changes {

enum class Outcome {
  Sent,        // the text left
  NotSent,     // the table changed, but the text did not leave
  Locked,      // the buttons are locked: nothing changed
  PortClosed,  // serial mode with the port closed: nothing changed
};

// Writes the connection mode to the diagnostics, as before every routing
// text, and says whether a text can leave now.
bool ready_to_send(const LinkSession& link);

// Every output takes `input` (1 to 8): "<input>All.".
Outcome one_to_all(LinkSession& link, MatrixState& state, RecordChanges& changes, std::uint8_t input);

// Output n takes input n: "All#."; the chosen input is cleared.
Outcome one_to_one(LinkSession& link, MatrixState& state, RecordChanges& changes);

}  // namespace matrix_route_changes
}  // namespace vela

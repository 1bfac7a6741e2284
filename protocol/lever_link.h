#pragma once
// How the lever worker reaches the switcher: each value as a transition
// position command over UDP (link flag 1) on the socket the switcher page
// keeps open. Sending only reads the link, so it may run beside the window
// thread's own sends while the socket stays open.
#include "lever_worker.h"

namespace vela {

class LinkSession;
class RecordChanges;
struct SwitcherState;

LeverWorker::Sender lever_sender(LinkSession& link);

// What a lever event does to the switcher record: a transition runs or
// not, the direction follows, and at completion program and preview change
// places. The record's observers hear of it.
void apply_lever_event(SwitcherState& state, RecordChanges& changes, const LeverEvent& event);

}  // namespace vela

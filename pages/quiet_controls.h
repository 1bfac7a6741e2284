#pragma once
// Controls shown from code, sending nothing: a view that redraws a value
// changed elsewhere must not answer it with a frame of its own.
class QComboBox;

namespace vela {

class TrackBar;

// Selects the list's `item` (none when out of range) without anyone
// hearing of it.
void select_quietly(QComboBox* list, int item);
// Moves the bar to `position` without anyone hearing of it; a bar the
// operator is dragging keeps the hand's position, and false says so.
bool move_quietly(TrackBar* bar, int position);

}  // namespace vela

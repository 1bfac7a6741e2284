/*
 * Sets a combo box or track bar from code with its signals blocked for the setter's scope, so no
 * listener hears the change.
 */
#include "quiet_controls.h"

#include <QComboBox>
#include <QSignalBlocker>

#include "track_bar.h"

namespace vela {

void select_quietly(QComboBox* list, int item) {
  const QSignalBlocker quiet(list);
  list->setCurrentIndex(item >= 0 && item < list->count() ? item : -1);
}

bool move_quietly(TrackBar* bar, int position) {
  if (bar->isSliderDown()) return false;
  const QSignalBlocker quiet(bar);
  bar->setValue(position);
  return true;
}

}  // namespace vela

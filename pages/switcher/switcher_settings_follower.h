#pragma once
// Keeps a switcher view's controls on the switcher's settings in the record
// while the view is open: each followed value is shown again, quietly, when
// the record says it changed, whoever changed it (the remote control, a
// recalled snapshot). A value that did not change is left as shown, so a
// view may open on values of its own.
#include <functional>
#include <vector>

#include "record_changes.h"

namespace vela {

class SwitcherSettingsFollower {
 public:
  explicit SwitcherSettingsFollower(RecordChanges& changes);

  // From now on, `show` is given the value `read` takes from the record each
  // time it differs from the value last seen. `show` must send nothing.
  void follow(std::function<int()> read, std::function<void(int)> show);

 private:
  struct FollowedSetting {
    std::function<int()> read;
    std::function<void(int)> show;
    int seen;
  };
  void show_changed();

  std::vector<FollowedSetting> m_followed;
  RecordChanges::Subscription m_record_changes;
};

}  // namespace vela

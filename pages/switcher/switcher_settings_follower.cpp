/*
 * Keeps a reader, a display callback and the last value seen for each followed setting. On each
 * SwitcherSettings notice it reads every setting again, in the order they were followed, and calls
 * show only where the value moved.
 */
#include "switcher/switcher_settings_follower.h"

namespace vela {

SwitcherSettingsFollower::SwitcherSettingsFollower(RecordChanges& changes)
    : m_record_changes(changes.observe([this](RecordPart part) {
        if (part == RecordPart::SwitcherSettings) show_changed();
      })) {}

void SwitcherSettingsFollower::follow(std::function<int()> read, std::function<void(int)> show) {
  // seen starts at the value the record holds now, so only later changes are shown.
  const int seen = read();
  m_followed.push_back({std::move(read), std::move(show), seen});
}

void SwitcherSettingsFollower::show_changed() {
  for (FollowedSetting& setting : m_followed) {
    const int value = setting.read();
    if (value == setting.seen) continue;
    setting.seen = value;
    setting.show(value);
  }
}

}  // namespace vela

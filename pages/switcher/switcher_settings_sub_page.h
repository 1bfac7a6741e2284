#pragma once
// A switcher settings sub-page: the size of the page's settings area, its
// group frame 240 x 390, and the captions, lists and edits of a switcher
// window (Enter and Escape never close a sub-page). While it is open it
// follows the switcher's settings in the record: a value changed elsewhere
// (the remote control) is shown, quietly, in the control that shows it.
#include <functional>

#include "sub_page.h"
#include "switcher/switcher_settings_follower.h"

namespace vela {

class SwitcherSettingsSubPage : public SubPage {
  Q_OBJECT
 public:
  static constexpr QSize kSize{250, 400};

  SwitcherSettingsSubPage(PageContext& context, QWidget* parent, int template_id, int group_box_id);

 protected:
  // See SwitcherSettingsFollower::follow. The sub-page draws its opening
  // value itself (it may open on its own, not on the record's), so only a
  // change made after this call is shown.
  void follow(std::function<int()> read, std::function<void(int)> show);

 private:
  SwitcherSettingsFollower m_follower;
};

}  // namespace vela

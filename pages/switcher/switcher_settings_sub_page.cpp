/*
 * Builds a SubPage in the switcher window style with a 240 x 390 group frame, sized to the page's
 * settings area. It passes follow calls to its own follower, whose subscription ends with the
 * sub-page.
 */
#include "switcher/switcher_settings_sub_page.h"

#include "page_context.h"
#include "switcher/switcher_settings_widgets.h"

namespace vela {
namespace {
constexpr QSize kGroupBoxSize(240, 390);
}

SwitcherSettingsSubPage::SwitcherSettingsSubPage(PageContext& context, QWidget* parent, int template_id,
                                                 int group_box_id)
    : SubPage(context, parent, template_id, group_box_id, kGroupBoxSize, switcher_widgets::window_style()),
      m_follower(context.record_changes()) {
  resize(kSize);
}

void SwitcherSettingsSubPage::follow(std::function<int()> read, std::function<void(int)> show) {
  m_follower.follow(std::move(read), std::move(show));
}

}  // namespace vela

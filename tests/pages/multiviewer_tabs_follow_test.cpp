// The SETTING and COLOR sub-pages show a setting changed elsewhere (the
// remote control, tally, a snapshot) while they are open, not only what
// their own lists chose.
#include "drop_down_list.h"
#include "multiviewer/multiviewer_colours_tab.h"
#include "multiviewer/multiviewer_settings_tab.h"
#include "multiviewer_fixture.h"
#include "multiviewer_protocol.h"
#include "multiviewer_settings_changes.h"

namespace vela::test {
namespace {

namespace mv = multiviewer;
namespace changes = multiviewer_settings_changes;

struct MultiviewerTabsFollow : MultiviewerPageFixture {
  template <typename Tab>
  Tab* open(MultiviewerSubPage which) {
    open_page();
    choose_sub_page(which);
    return sub_page<Tab>();
  }
};

TEST_F(MultiviewerTabsFollow, TheSettingListsFollowASettingChangedElsewhere) {
  start();
  auto* tab = open<MultiviewerSettingsTab>(MultiviewerSubPage::Setting);
  DropDownList* border = tab->list(MultiviewerSettingsTab::kBorderListId);
  const QString before = border->currentText();
  const std::uint8_t flipped = before == "ON" ? 0 : 1;
  ASSERT_TRUE(changes::set_border(context->m_link, context->multiviewer(), context->record_changes(), flipped));
  EXPECT_EQ(border->currentText(), flipped != 0 ? "ON" : "OFF");
}

TEST_F(MultiviewerTabsFollow, TheColourListsFollowAColourChangedElsewhere) {
  start();
  auto* tab = open<MultiviewerColoursTab>(MultiviewerSubPage::Color);
  // Window 3 of the label boxes, as a tally would colour it.
  constexpr int kLabels = 0;
  constexpr int kBackground = 1;
  ASSERT_TRUE(click_list_item(tab->channel_list(kLabels), 3));
  DropDownList* ground = tab->colour_list(kLabels, kBackground);
  const int colour = ground->currentIndex() == 2 ? 4 : 2;
  ASSERT_TRUE(changes::set_window_colour(context->m_link, context->multiviewer(), context->record_changes(),
                                         &MultiviewerSettings::label_back_colour, mv::code::kLabelBackColour, 3,
                                         static_cast<std::uint8_t>(colour)));
  EXPECT_EQ(ground->currentIndex(), colour);
  // Another window's colour leaves the list as it is.
  ASSERT_TRUE(changes::set_window_colour(context->m_link, context->multiviewer(), context->record_changes(),
                                         &MultiviewerSettings::label_back_colour, mv::code::kLabelBackColour, 5,
                                         static_cast<std::uint8_t>(colour == 2 ? 6 : 7)));
  EXPECT_EQ(ground->currentIndex(), colour);
}

}  // namespace
}  // namespace vela::test

// Pictures of the switcher page for a person to look at ($VELA_RENDER_DIR).
#include <QDialog>
#include <QDir>

#include "switcher_fixture.h"

namespace vela::test {
namespace {

using SwitcherPageRender = SwitcherPageFixture;

TEST_F(SwitcherPageRender, PageWithEachSettingsSubPage) {
  const QString dir = qEnvironmentVariable("VELA_RENDER_DIR");
  if (dir.isEmpty()) GTEST_SKIP() << "set VELA_RENDER_DIR to write the pictures";
  QDir().mkpath(dir);
  start();
  open_page();
  page->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(page.get()));
  press(1033);  // program 2
  press(1113);  // preview 5
  EXPECT_TRUE(page->grab().save(dir + "/switcher-page.png"));

  // Camera names under the numbers, a long one elided, beside the PGM and
  // PVW tags of the lit keys.
  const std::pair<int, const char16_t*> names[] = {{0, u"HOST"},       {1, u"WIDE"},     {2, u"GUEST"},
                                                   {3, u"STAGE LEFT"}, {4, u"AUDIENCE"}, {10, u"REPLAY"}};
  for (const auto& [camera, name] : names) {
    switcher_exchanges::name_camera(context->m_link, context->camera_names(), context->record_changes(), camera, name);
  }
  EXPECT_TRUE(page->grab().save(dir + "/switcher-page-camera-names.png"));

  press(1144);  // KEY 1
  press(1134);  // ON AIR
  EXPECT_TRUE(page->grab().save(dir + "/switcher-page-luma-key.png"));
  press(1145);  // KEY 2
  EXPECT_TRUE(page->grab().save(dir + "/switcher-page-chroma-key.png"));
  press(1131);  // PIP
  press(1152);  // FTB
  page->on_ftb_blink();
  page->on_ftb_blink();
  EXPECT_TRUE(page->grab().save(dir + "/switcher-page-pip.png"));
  press(1132);  // WIPE
  EXPECT_TRUE(page->grab().save(dir + "/switcher-page-wipe.png"));

  press(1039);
  EXPECT_TRUE(page->configuration_dialog()->grab().save(dir + "/switcher-configuration.png"));
  press(1210);
  EXPECT_TRUE(page->camera_names_dialog()->grab().save(dir + "/switcher-camera-names.png"));
}

}  // namespace
}  // namespace vela::test

// Camera names as the operator meets them on the switcher page: the names
// dialog opens on the names sent to this switcher, the bus keys show them
// under their numbers, and a lit bus key says PGM or PVW besides its colour.
#include <QLineEdit>
#include <QPushButton>

#include "colour_contrast.h"
#include "switcher/bus_key.h"
#include "switcher/camera_names_dialog.h"
#include "switcher/switcher_bitmaps.h"
#include "switcher_fixture.h"
#include "switcher_protocol.h"

namespace vela::test {
namespace {

namespace bitmap = switcher_bitmap;
using switcher_keys::Tally;

constexpr int kNamesKey = 1210;
constexpr int kProgram2 = 1033, kPreview5 = 1113;
constexpr std::uint8_t kBusSources[] = {1, 2, 3, 4, 5, 6, 7, 8, bus_source::kMp1};

struct SwitcherCameraNamesOnPage : SwitcherPageFixture {
  CameraNamesDialog* open_names() {
    press(kNamesKey);
    return qobject_cast<CameraNamesDialog*>(page->camera_names_dialog());
  }

  // Typed into the camera's field and sent with its Set key; the dialog is
  // closed after.
  void send_name(int camera_index, const QString& name) {
    CameraNamesDialog* dialog = open_names();
    ASSERT_NE(dialog, nullptr);
    dialog->name_edit(camera_index)->setText(name);
    QTest::mouseClick(dialog->set_button(camera_index), Qt::LeftButton);
    dialog->close();
  }

  // What the eleven fields show when the dialog opens; closed again after.
  std::vector<QString> fields_on_opening() {
    std::vector<QString> texts;
    CameraNamesDialog* dialog = open_names();
    if (dialog == nullptr) return texts;
    for (int i = 0; i < kCameraNameCount; ++i) texts.push_back(dialog->name_edit(i)->text());
    dialog->close();
    return texts;
  }

  QString name_on(bool program_bus, std::uint8_t source) const {
    return page->bus_key(program_bus, source)->camera_name();
  }
};

TEST_F(SwitcherCameraNamesOnPage, TheDialogOpensOnTheNamesSentToThisSwitcher) {
  start();
  const DeviceIdentity a{device_type::kSwitcher, 1, device_address()};
  const DeviceIdentity b{device_type::kSwitcher, 2, device_address()};
  context->use_records_of(a);
  open_page();
  EXPECT_EQ(fields_on_opening(), std::vector<QString>(kCameraNameCount)) << "nothing sent yet";
  send_name(1, "CAM");
  send_name(10, "REPLAY");
  ASSERT_EQ(wait_for_code(switcher::code::kCameraName, 2).size(), 2u);
  std::vector<QString> sent(kCameraNameCount);
  sent[1] = "CAM";
  sent[10] = "REPLAY";
  EXPECT_EQ(fields_on_opening(), sent) << "opened again";

  CameraNamesDialog* dialog = open_names();
  dialog->name_edit(3)->setText("DRAFT");
  dialog->close();
  EXPECT_EQ(fields_on_opening(), sent) << "a name typed but never sent is not shown as sent";

  open_page();
  EXPECT_EQ(fields_on_opening(), sent) << "a new page for the same switcher";

  context->use_records_of(b);
  open_page();
  EXPECT_EQ(fields_on_opening(), std::vector<QString>(kCameraNameCount)) << "another switcher has its own names";
  send_name(1, "OTHER");

  context->use_records_of(a);
  open_page();
  EXPECT_EQ(fields_on_opening(), sent) << "back on the first switcher";
}

TEST_F(SwitcherCameraNamesOnPage, BusKeysShowTheirCameraNamesFromTheRecord) {
  start();
  open_page();
  for (const std::uint8_t source : kBusSources) {
    EXPECT_TRUE(name_on(true, source).isEmpty()) << int(source);
    EXPECT_TRUE(page->bus_key(false, source)->name_caption().isEmpty()) << int(source);
  }
  send_name(1, "CAM");
  send_name(10, "REPLAY");
  for (const bool program_bus : {true, false}) {
    EXPECT_EQ(name_on(program_bus, 2), "CAM");
    EXPECT_EQ(page->bus_key(program_bus, 2)->name_caption(), "CAM");
    EXPECT_EQ(name_on(program_bus, bus_source::kMp1), "REPLAY") << "MP 1's name is on the MP1 key";
    EXPECT_TRUE(name_on(program_bus, 1).isEmpty());
    EXPECT_TRUE(name_on(program_bus, 3).isEmpty());
  }

  // Named by someone other than the page's dialog: the keys follow the
  // record all the same.
  switcher_exchanges::name_camera(context->m_link, context->camera_names(), context->record_changes(), 2,
                                  u"WWWWWWWWWW");
  BusKey* key = page->bus_key(true, 3);
  EXPECT_EQ(key->camera_name(), "WWWWWWWWWW");
  const QString caption = key->name_caption();
  EXPECT_LT(caption.size(), 10) << "ten wide letters do not fit a key";
  EXPECT_TRUE(caption.endsWith(QChar(0x2026))) << caption.toStdString();

  EXPECT_GE(contrast_ratio(BusKey::caption_ink(), BusKey::caption_plate()), 4.5);
}

TEST_F(SwitcherCameraNamesOnPage, ARefusedNameIsNeitherOnTheKeysNorInTheReopenedDialog) {
  start(",names=refuse");
  context->camera_names()[1] = u"OLD";
  open_page();
  EXPECT_EQ(name_on(true, 2), "OLD");
  send_name(1, "NEW");
  ASSERT_EQ(wait_for_code(switcher::code::kCameraName).size(), 1u);
  EXPECT_EQ(context->camera_names()[1], u"OLD");
  EXPECT_EQ(name_on(true, 2), "OLD");
  EXPECT_EQ(name_on(false, 2), "OLD");
  EXPECT_EQ(fields_on_opening()[1], "OLD");
}

TEST_F(SwitcherCameraNamesOnPage, LitBusKeysSayPgmOrPvwNotOnlyByColour) {
  start();
  open_page();
  press(kProgram2);
  press(kPreview5);
  const auto tally_of = [&](bool program_bus, std::uint8_t source) {
    return page->bus_key(program_bus, source)->tally_marker();
  };
  for (const std::uint8_t source : kBusSources) {
    EXPECT_EQ(tally_of(true, source), source == 2 ? "PGM" : "") << int(source);
    EXPECT_EQ(tally_of(false, source), source == 5 ? "PVW" : "") << int(source);
  }

  // While a transition runs the preview key is lit red like the program
  // key: only the tags tell them apart.
  context->switcher().transition_running = 1;
  context->record_changes().changed(RecordPart::Switcher);
  EXPECT_EQ(picture(kPreview5), bitmap::bus_red(5));
  EXPECT_EQ(picture(kProgram2), bitmap::bus_red(2));
  EXPECT_EQ(tally_of(true, 2), "PGM");
  EXPECT_EQ(tally_of(false, 5), "PVW");
  EXPECT_EQ(page->bus_key(false, 5)->tally(), Tally::Preview);

  EXPECT_EQ(commands_so_far(), (std::vector<std::string>{"80 02", "81 05"})) << "the frames are as before";
}

}  // namespace
}  // namespace vela::test

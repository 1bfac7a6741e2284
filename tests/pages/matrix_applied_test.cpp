// What the matrix page shows of its routes: the output keys marked for the
// chosen input apart from those the panel routed to it, and the routes as
// last sent under the output row, against the simulated matrix.
#include "caption_contrast.h"
#include "matrix_fixture.h"
#include "../controls/pixel_probe.h"

namespace vela::test {
namespace {

using MatrixApplied = MatrixPageFixture;
using Action = MatrixRoutingTab::Action;

// "-4----4-" from a routing table.
std::string overview_of(const MatrixRoutes& routes) {
  std::string row;
  for (const std::uint8_t input : routes) row += input == 0 ? '-' : static_cast<char>('0' + input);
  return row;
}

bool is_green(QRgb px) { return qGreen(px) > qRed(px) + 50 && qGreen(px) > qBlue(px) + 30; }

// How output key j is drawn on the page: its lit rim (a band along its
// edge) and its filled face (the middle, away from the rim), each as the
// share of green pixels.
struct KeyLook {
  double rim = 0;
  double face = 0;
};
KeyLook key_look(const QImage& page, int j) {
  const QRect key(matrix_layout::output_key(j), matrix_bitmap::digit_size);
  const QRect face = key.adjusted(14, 14, -14, -14);
  const int rim_pixels = count_pixels(page, key.adjusted(2, 2, -2, -2), is_green) - count_pixels(page, face, is_green);
  const int rim_area = (key.width() - 4) * (key.height() - 4) - face.width() * face.height();
  return {double(rim_pixels) / rim_area, double(count_pixels(page, face, is_green)) / (face.width() * face.height())};
}

// Grey, outlined (lit rim, unlit face) or filled, as the pixels show it.
char drawn(const KeyLook& look) {
  if (look.face > 0.5) return 'G';
  if (look.rim > 0.15 && look.face < 0.05) return 'o';
  if (look.rim < 0.02 && look.face < 0.05) return '-';
  return '?';
}

std::string drawn_outputs(MatrixPage& page) {
  const QImage image = render(page);
  std::string row;
  for (int j = 1; j <= matrix::kOutputCount; ++j) row += drawn(key_look(image, j));
  return row;
}

// Marked keys are outlined, applied ones filled, drawn so on the page; an
// output both applied and marked again reads as applied.
TEST_F(MatrixApplied, MarkedKeysAreOutlinedAndAppliedOnesFilled) {
  start();
  open_page();
  page->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(page.get()));
  press_input(4);
  press_output(2);
  press_output(7);
  EXPECT_EQ(outputs(), "-o----o-");
  EXPECT_EQ(drawn_outputs(*page), "-o----o-");

  press(Action::kApply);
  ASSERT_EQ(wait_for_texts(1).size(), 1u);
  EXPECT_EQ(outputs(), "-G----G-");
  EXPECT_EQ(drawn_outputs(*page), "-G----G-");
  EXPECT_EQ(device_view().routes, context->matrix().m_sent_routes) << "applied is what the device was given";

  // Marking one more leaves the applied ones filled; unmarking an applied
  // one does not take its route back, so it stays filled.
  press_output(5);
  press_output(2);
  EXPECT_EQ(outputs(), "-G--o-G-");
  EXPECT_EQ(drawn_outputs(*page), "-G--o-G-");

  // Another input sees its own marks; input 4's applied outputs are grey to it.
  press_input(3);
  press_output(7);
  EXPECT_EQ(outputs(), "------o-");
  press_input(4);
  EXPECT_EQ(outputs(), "-G--o-G-") << "output 7 still carries input 4 on the device";
}

// The overview follows every routing text that left, and only those.
TEST_F(MatrixApplied, TheOverviewShowsTheRoutesAsLastSent) {
  start();
  open_page();
  EXPECT_EQ(overview(), "--------");
  EXPECT_EQ(page->route_overview()->shown_route(1), "-");
  press_input(4);
  press_output(2);
  press_output(7);
  EXPECT_EQ(overview(), "--------") << "marks are not sent";
  press(Action::kApply);
  ASSERT_EQ(wait_for_texts(1).size(), 1u);
  EXPECT_EQ(overview(), "-4----4-");
  EXPECT_EQ(page->route_overview()->shown_route(2), "IN 4");

  struct Step {
    const char* name;
    int input;  // chosen first, 0 for none
    Action action;
    std::string shown;
  };
  const Step steps[] = {
      {"ONE TO ALL", 6, Action::kOneToAll, "66666666"},
      {"ONE TO ONE", 0, Action::kOneToOne, "12345678"},
      // Input 2 keeps output 2 from ONE TO ONE and takes 3 and 4.
      {"APPLY over ONE TO ONE", 2, Action::kApply, "12225678"},
  };
  std::size_t sent = 1;
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    if (step.input != 0) press_input(step.input);
    if (step.action == Action::kApply) {
      press_output(3);
      press_output(4);
    }
    press(step.action);
    ASSERT_EQ(wait_for_texts(++sent).size(), sent);
    EXPECT_EQ(overview(), step.shown);
    EXPECT_EQ(overview_of(device_view().routes), step.shown) << "the simulated matrix holds what was sent";
  }

  // The overview shows the record whoever changed it, once told.
  context->matrix().m_sent_routes[0] = 8;
  context->record_changes().changed(RecordPart::Matrix);
  EXPECT_EQ(overview(), "82225678");
}

// Each matrix has its own overview: another matrix's routes never show.
TEST_F(MatrixApplied, EachMatrixShowsItsOwnRoutes) {
  start();
  // As the main window chooses a device entry: its records, then its page.
  const auto choose = [this](const std::string& address) {
    point_device_at(address);
    context->use_records_of({device_type::kMatrix, 1, address});
    open_page();
  };
  choose(device_address());
  press_input(4);
  press_output(2);
  press(Action::kApply);
  ASSERT_EQ(overview(), "-4------");

  choose(range.address(2));
  EXPECT_EQ(overview(), "--------");
  press_input(1);
  press_output(5);
  press(Action::kApply);
  EXPECT_EQ(overview(), "----1---");

  choose(device_address());
  EXPECT_EQ(overview(), "-4------");
  press_input(1);  // input 4 is still chosen here: pressing it does nothing
  EXPECT_EQ(outputs(), "--------") << "input 1 went to the other matrix only";
  press_input(4);
  EXPECT_EQ(outputs(), "-G------");
}

// The overview sits below the output keys, clear of every control, and its
// text reads on its ground.
TEST_F(MatrixApplied, TheOverviewCoversNoControlAndItsTextReads) {
  start();
  open_page();
  page->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(page.get()));
  press_input(5);
  press_output(3);
  press(Action::kApply);
  ASSERT_EQ(overview(), "--5-----");

  MatrixRouteOverview* shown = page->route_overview();
  EXPECT_TRUE(shown->isVisible());
  EXPECT_TRUE(page->rect().contains(shown->geometry()));
  for (QWidget* control : page->findChildren<QWidget*>()) {
    if (control == shown || !control->isVisible() || control->parentWidget() != page.get()) continue;
    if (control->testAttribute(Qt::WA_TransparentForMouseEvents)) continue;  // the sub-page area's marker
    EXPECT_FALSE(shown->geometry().intersects(control->geometry())) << control->objectName().toStdString();
  }

  // Every text of it measured against what it is painted on.
  QStringList texts;
  for (const CaptionContrast& caption : measure_widget_captions(*shown, QStringLiteral("routes as last sent"))) {
    texts << caption.text;
    EXPECT_GE(caption.ratio, 4.5) << caption.text.toStdString() << " " << caption.ink.name().toStdString() << " on "
                                  << caption.ground.name().toStdString();
  }
  EXPECT_TRUE(texts.contains(QStringLiteral("as last sent"))) << texts.join(QLatin1Char('|')).toStdString();
  EXPECT_TRUE(texts.contains(QStringLiteral("IN 5")));
  EXPECT_EQ(texts.count(QStringLiteral("-")), 7);
}

}  // namespace
}  // namespace vela::test

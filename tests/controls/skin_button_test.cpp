/*
 * Checks how SkinButton draws and how it tracks hover. Black pixels in its picture are keyed out:
 * they show a face colour, or, when drawn transparent, a copy of what lies behind the button. That
 * copy is taken once and retaken when transparency is set again, and it can reach through a
 * transparent container to the window. Other tests cover the one-pixel shift when pressed, the
 * greyed disabled look, hover moving between flat buttons, a border shown only while hovered, the
 * skinned setup, and a click handler running before the button repaints. Most tests use offscreen
 * renders; a few show a window and grab the screen or count paint events.
 */
#include "skin_button.h"
#include "control_id.h"
#include "gui_test_environment.h"
#include "pixel_probe.h"

#include <QApplication>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

using vela::test::PatternBackdrop;
using vela::test::render;
using vela::test::rgb_at;

namespace {

// None of the three colours is black, so none of them is keyed out of a picture.
const QColor red(220, 30, 30);
const QColor green(30, 200, 60);
const QColor face(40, 60, 90);  // plain background of a non-transparent button

// A 40 x 30 button at (30, 20) on a patterned parent, showing a 20 x 16
// picture whose centre 12 x 8 is red and whose rim is black.
class ButtonOnPattern : public ::testing::Test {
 protected:
  static constexpr QPoint button_at{30, 20};
  static constexpr QSize picture_size{20, 16};
  static constexpr QRect red_part{4, 4, 12, 8};
  // The picture is centred in the button.
  static constexpr QPoint picture_at{(40 - 20) / 2, (30 - 16) / 2};

  // All three background colours are set to the face, so the non-transparent look is the same
  // whether hovered or focused. The border is turned off so no edge pixels reach the comparison.
  void SetUp() override {
    backdrop.resize(120, 80);
    button = new SkinButton(&backdrop);
    button->setGeometry(QRect(button_at, QSize(40, 30)));
    // keyed_picture gives the 20 x 16 picture with its red centre. Every other pixel of it is
    // black.
    button->set_images(vela::test::keyed_picture(picture_size, red_part, red));
    for (auto index : {SkinButton::colour_bk_in, SkinButton::colour_bk_out, SkinButton::colour_bk_focus})
      button->set_colour(index, face);
    button->set_draw_border(false);
  }

  // Works out from the pattern function, not from a render, what the parent shows at a point given
  // in button coordinates. It uses the backdrop's current shift.
  QRgb background_at(QPoint in_button) const {
    const QPoint p = button_at + in_button;
    return PatternBackdrop::colour(p.x(), p.y(), backdrop.shift);
  }

  PatternBackdrop backdrop;
  // Created as a child of the backdrop, so the backdrop owns and deletes it.
  SkinButton* button = nullptr;
};

struct TransparencyCase {
  bool transparent;
  bool hover;
};

class BlackShowsBackground : public ButtonOnPattern, public ::testing::WithParamInterface<TransparencyCase> {};

TEST_P(BlackShowsBackground, BlackPixelsShowWhatLiesBehindAndTheRestShowsThePicture) {
  const TransparencyCase c = GetParam();
  button->set_draw_transparent(c.transparent);
  if (c.hover) {
    // A synthetic enter event turns hover on without a real mouse.
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(button, &enter);
  }
  ASSERT_EQ(button->is_hover(), c.hover);

  const QImage shot = render(*button);
  int checked_black = 0;
  // Walks all 320 picture pixels, 20 x 16. Inside the red part each must be red. Everywhere else
  // the picture is black, so the pixel must show the background if transparent or the face if not.
  for (int y = 0; y < picture_size.height(); ++y)
    for (int x = 0; x < picture_size.width(); ++x) {
      const QPoint at = picture_at + QPoint(x, y);
      const QRgb seen = rgb_at(shot, at.x(), at.y());
      if (red_part.contains(x, y)) {
        ASSERT_EQ(seen, red.rgb()) << "picture pixel " << x << "," << y;
      } else {
        const QRgb expected = c.transparent ? background_at(at) : face.rgb();
        ASSERT_EQ(seen, expected) << "black pixel " << x << "," << y;
        ++checked_black;
      }
    }
  // 320 picture pixels minus the 96 red ones leaves 224 black pixels, so a count above 100 shows
  // the loop really checked the keyed area.
  EXPECT_GT(checked_black, 100);
  // Outside the picture the button shows the same background.
  const QRgb corner = c.transparent ? background_at(QPoint(1, 1)) : face.rgb();
  EXPECT_EQ(rgb_at(shot, 1, 1), corner);
}

INSTANTIATE_TEST_SUITE_P(OneImage, BlackShowsBackground,
                         ::testing::Values(TransparencyCase{true, false}, TransparencyCase{true, true},
                                           TransparencyCase{false, false}, TransparencyCase{false, true}),
                         [](const auto& info) {
                           // Names each instance from its parameters, for example
                           // "transparent_hover" or "plain_away".
                           return std::string(info.param.transparent ? "transparent" : "plain") +
                                  (info.param.hover ? "_hover" : "_away");
                         });

TEST_F(ButtonOnPattern, BackgroundIsCopiedOnceAndRetakenAfterDrawTransparent) {
  button->set_draw_transparent(true);
  // picture_at is (10,7), the picture's top-left pixel. The red part begins at (4,4) inside the
  // picture, so this pixel is black.
  const QPoint probe = picture_at;  // a black (transparent) pixel
  const QRgb first = background_at(probe);
  EXPECT_EQ(rgb_at(render(*button), probe.x(), probe.y()), first);
  EXPECT_TRUE(button->has_background_snapshot());

  // The parent's pattern changes, yet the button still shows the first colour: the background was
  // copied once and is not reread on each paint.
  backdrop.shift = 90;  // the parent now looks different
  EXPECT_EQ(rgb_at(render(*button), probe.x(), probe.y()), first);

  // Setting transparency again drops the copy. The next render retakes it and shows the shifted
  // pattern.
  button->set_draw_transparent(true);
  EXPECT_FALSE(button->has_background_snapshot());
  const QRgb second = background_at(probe);
  // The shift must change the colour at the probe, or the retake would go unseen.
  ASSERT_NE(first, second);
  EXPECT_EQ(rgb_at(render(*button), probe.x(), probe.y()), second);
}

// The button sits in a transparent container inside the patterned window:
// what lies behind it is the window's drawing, reached through the container.
class ButtonInContainer : public ::testing::Test {
 protected:
  static constexpr QPoint container_at{10, 12};
  static constexpr QPoint button_at{20, 18};  // in the container
  static constexpr QPoint rim{1, 1};          // a black pixel of the picture, in the picture

  void SetUp() override {
    backdrop.resize(160, 100);
    auto* container = new QWidget(&backdrop);
    container->setGeometry(QRect(container_at, QSize(120, 70)));
    button = new SkinButton(container);
    // Uses the skinned setup with id -1 and never calls set_draw_transparent. The background
    // checks below rely on what setup_skinned sets.
    button->setup_skinned(QRect(button_at, QSize(40, 30)), -1);
    button->set_images(vela::test::keyed_picture(QSize(20, 16), QRect(4, 4, 12, 8), red));
  }

  // Window position of the picture's pixel p (the picture is centred).
  static QPoint in_window(QPoint p) { return container_at + button_at + QPoint(10, 7) + p; }

  PatternBackdrop backdrop;
  SkinButton* button = nullptr;
};

TEST_F(ButtonInContainer, CopyReachesThroughTransparentParents) {
  // render draws the button on its own. Even so, the rim pixel must equal the window's pattern at
  // the matching window point, so the copy came from the backdrop through the container.
  const QImage shot = render(*button);  // the button's own drawing only
  const QPoint w = in_window(rim);
  // (10,7) is where the picture sits inside the 40 x 30 button.
  EXPECT_EQ(rgb_at(shot, 10 + rim.x(), 7 + rim.y()), PatternBackdrop::colour(w.x(), w.y(), 0));
  // Picture pixel (5,5) lies within the red part, which covers x 4 to 15 and y 4 to 11.
  EXPECT_EQ(rgb_at(shot, 10 + 5, 7 + 5), red.rgb());
}

TEST_F(ButtonInContainer, ShownWindowShowsTheBackgroundAlignedUnderTheButton) {
  backdrop.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&backdrop));
  // Grabs the real window from the screen, so the check covers what actually reached the display
  // rather than an offscreen render.
  const QImage screen = backdrop.screen()->grabWindow(backdrop.winId()).toImage();
  ASSERT_TRUE(button->has_background_snapshot());
  // Every pixel of the button that is not picture shows the window's pattern.
  const QRect area(container_at + button_at, QSize(40, 30));
  // The red part in window coordinates: picture pixel (4,4) mapped to the window, 12 by 8 in size.
  const QRect picture(in_window(QPoint(4, 4)), QSize(12, 8));
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x) {
      const QRgb expected = picture.contains(x, y) ? red.rgb() : PatternBackdrop::colour(x, y, 0);
      ASSERT_EQ(rgb_at(screen, x, y), expected) << x << "," << y;
    }
}

// ---- pressed ----

struct PressCase {
  const char* name;
  bool picture;
  const char* caption;
};

class PressedOffset : public ::testing::TestWithParam<PressCase> {};

// Whether the button shows a picture, a caption or both, the whole drawing moves by exactly one
// pixel right and one down when pressed.
TEST_P(PressedOffset, PressedButtonDrawsEverythingOnePixelRightAndDown) {
  const PressCase c = GetParam();
  SkinButton button;
  button.resize(60, 40);
  // The red part sits off-centre at (3,2) and is 9 x 11, so a shift on either axis changes the
  // drawing.
  if (c.picture) button.set_images(vela::test::keyed_picture(QSize(20, 16), QRect(3, 2, 9, 11), red));
  button.setText(QString::fromLatin1(c.caption));
  button.set_draw_border(false);
  for (auto index : {SkinButton::colour_bk_in, SkinButton::colour_bk_out, SkinButton::colour_bk_focus})
    button.set_colour(index, face);
  // The caption is green both hovered and not, so hover cannot change it between the two renders.
  button.set_colour(SkinButton::colour_fg_in, green);
  button.set_colour(SkinButton::colour_fg_out, green);

  const QImage normal = render(button);
  button.setDown(true);
  const QImage pressed = render(button);

  // The box ink_box finds in the normal render against the face colour. It must not be empty, or
  // the comparison would prove nothing.
  const QRect box = vela::test::ink_box(normal, face.rgb());
  ASSERT_FALSE(box.isEmpty());
  // The pressed box must be the normal box moved by (1,1), and every pixel inside it must match
  // its neighbour one step down-right.
  EXPECT_EQ(vela::test::ink_box(pressed, face.rgb()), box.translated(1, 1));
  for (int y = box.top(); y <= box.bottom(); ++y)
    for (int x = box.left(); x <= box.right(); ++x)
      ASSERT_EQ(rgb_at(pressed, x + 1, y + 1), rgb_at(normal, x, y)) << x << "," << y;
}

INSTANTIATE_TEST_SUITE_P(Content, PressedOffset,
                         ::testing::Values(PressCase{"picture", true, ""}, PressCase{"caption", false, "Go"},
                                           PressCase{"both", true, "Go"}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- disabled ----

TEST(ButtonDisabled, PictureIsGreyedAndCaptionEngraved) {
  // Highlight and shadow go into the palette's Light and Dark roles. The disabled render must use
  // both.
  const QColor highlight(240, 200, 40);
  const QColor shadow(40, 80, 200);
  SkinButton button;
  QPalette pal = button.palette();
  pal.setColor(QPalette::Light, highlight);
  pal.setColor(QPalette::Dark, shadow);
  button.setPalette(pal);
  button.resize(120, 40);
  button.set_images(vela::test::keyed_picture(QSize(24, 24), QRect(4, 4, 16, 16), red));
  button.setText(QStringLiteral("HELLO"));
  QFont font = button.font();
  font.setPixelSize(18);
  font.setBold(true);
  button.setFont(font);
  button.set_draw_border(false);
  for (auto index : {SkinButton::colour_bk_in, SkinButton::colour_bk_out, SkinButton::colour_bk_focus})
    button.set_colour(index, face);
  button.set_colour(SkinButton::colour_fg_out, green);

  auto count = [](const QImage& shot, const QColor& c) {
    return vela::test::count_pixels(shot, shot.rect(), [&](QRgb px) { return px == c.rgb(); });
  };
  const QImage enabled = render(button);
  // The red part is 16 x 16, or 256 pixels, so more than 200 red pixels shows the picture was
  // drawn.
  ASSERT_GT(count(enabled, red), 200);
  ASSERT_GT(count(enabled, green), 10);
  // While enabled, highlight is absent, so its later count can come only from the disabled look.
  ASSERT_EQ(count(enabled, highlight), 0);

  button.setEnabled(false);
  const QImage disabled = render(button);
  // Disabled, no red picture pixel and no green caption pixel may remain.
  EXPECT_EQ(count(disabled, red), 0);
  EXPECT_EQ(count(disabled, green), 0);
  EXPECT_GT(count(disabled, highlight), 10);
  EXPECT_GT(count(disabled, shadow), 10);

  // Where the picture was red it is now a flat grey; its black rim still shows the face.
  const QRect picture_box = vela::test::ink_box(enabled, face.rgb());
  int grey = 0;
  for (int y = 0; y < disabled.height(); ++y)
    for (int x = 0; x < disabled.width(); ++x)
      if (rgb_at(enabled, x, y) == red.rgb()) {
        // Every pixel that was red must now be grey.
        ASSERT_TRUE(vela::test::is_grey(rgb_at(disabled, x, y))) << x << "," << y;
        ++grey;
      }
  EXPECT_GT(grey, 200);
  // picture_box starts at the red part; two pixels up-left lie in the black rim.
  EXPECT_EQ(rgb_at(disabled, picture_box.left() - 2, picture_box.top() - 2), face.rgb());
}

// ---- hover ----

// Two flat buttons side by side, each with a green "in" and a red "out" picture.
class HoverPair : public ::testing::Test {
 protected:
  // Buttons with ids 1100 and 1101 sit at x 0 and x 40, each 40 wide. The window is 100 wide, so x
  // 80 to 99 lies outside both.
  void SetUp() override {
    window.resize(100, 40);
    for (int i = 0; i < 2; ++i) {
      buttons[i] = new SkinButton(&window);
      vela::set_control_id(buttons[i], 1100 + i);
      buttons[i]->setGeometry(i * 40, 0, 40, 40);
      // The first image is the all-green "in" picture and the second the all-red "out" picture.
      // Both fill the whole 40 x 40 button.
      buttons[i]->set_images(vela::test::keyed_picture(QSize(40, 40), QRect(0, 0, 40, 40), green),
                             vela::test::keyed_picture(QSize(40, 40), QRect(0, 0, 40, 40), red));
      buttons[i]->set_draw_border(false);
    }
    window.show();
    // The window is shown and exposed so that real mouse moves reach the buttons.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  }

  // What each button shows: 'g' (in picture) or 'r' (out picture).
  std::string shown() {
    std::string s;
    for (SkinButton* b : buttons) {
      // Samples the centre of each button's render. '?' marks a pixel that is neither picture
      // colour.
      const QRgb px = rgb_at(render(*b), 20, 20);
      s += px == green.rgb() ? 'g' : px == red.rgb() ? 'r' : '?';
    }
    return s;
  }

  QWidget window;
  SkinButton* buttons[2] = {};
};

TEST_F(HoverPair, RealMouseMovingFromOneButtonOntoTheNextMovesTheHover) {
  // Window point (20,20) is the first button's centre.
  QTest::mouseMove(&window, QPoint(20, 20));
  EXPECT_TRUE(buttons[0]->is_hover());
  EXPECT_EQ(shown(), "gr");
  // Point (60,20) is inside the second button, so the hover moves off the first.
  QTest::mouseMove(&window, QPoint(60, 20));
  EXPECT_FALSE(buttons[0]->is_hover());
  EXPECT_TRUE(buttons[1]->is_hover());
  EXPECT_EQ(shown(), "rg");
  // Point (95,20) lies past both buttons, so neither is hovered.
  QTest::mouseMove(&window, QPoint(95, 20));
  EXPECT_FALSE(buttons[1]->is_hover());
  EXPECT_EQ(shown(), "rr");
}

TEST_F(HoverPair, LeaveAndEnterEventsMoveTheHover) {
  // The offscreen platform may have sent an enter on show; clear it.
  QEvent reset(QEvent::Leave);
  QApplication::sendEvent(buttons[0], &reset);
  ASSERT_EQ(shown(), "rr");
  const QPointF inside(20, 20);
  // A synthetic enter at the button's centre must switch it to the "in" picture.
  QEnterEvent enter_first(inside, inside, inside);
  QApplication::sendEvent(buttons[0], &enter_first);
  EXPECT_EQ(shown(), "gr");

  // Leaving the first button and entering the second must move the hover across, just as the real
  // mouse did.
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(buttons[0], &leave);
  QEnterEvent enter_second(inside, inside, inside);
  QApplication::sendEvent(buttons[1], &enter_second);
  EXPECT_FALSE(buttons[0]->is_hover());
  EXPECT_TRUE(buttons[1]->is_hover());
  EXPECT_EQ(shown(), "rg");
}

TEST_F(HoverPair, MoveWithLeftButtonHeldOrOnANonFlatButtonStartsNoHover) {
  QEvent reset(QEvent::Leave);
  QApplication::sendEvent(buttons[0], &reset);
  const QPointF inside(20, 20);
  // A move with the left button held must not start hover.
  QMouseEvent held(QEvent::MouseMove, inside, window.mapToGlobal(inside.toPoint()), Qt::NoButton, Qt::LeftButton,
                   Qt::NoModifier);
  QApplication::sendEvent(buttons[0], &held);
  EXPECT_FALSE(buttons[0]->is_hover());

  // A button that is not flat must not take hover, even from a plain move.
  buttons[1]->setFlat(false);
  QMouseEvent free_move(QEvent::MouseMove, inside, window.mapToGlobal(QPoint(60, 20)), Qt::NoButton, Qt::NoButton,
                        Qt::NoModifier);
  QApplication::sendEvent(buttons[1], &free_move);
  EXPECT_FALSE(buttons[1]->is_hover());

  // A plain move on the flat first button does start hover. This shows the earlier refusal came
  // from the held mouse button.
  QMouseEvent plain(QEvent::MouseMove, inside, window.mapToGlobal(inside.toPoint()), Qt::NoButton, Qt::NoButton,
                    Qt::NoModifier);
  QApplication::sendEvent(buttons[0], &plain);
  EXPECT_TRUE(buttons[0]->is_hover());
}

// ---- border and the common setup ----

TEST(ButtonBorder, FlatBorderShowsOnlyWhileHoveredAndOnlyWithDrawBorder) {
  // Runs the same check with the border off and then on.
  for (const bool border : {false, true}) {
    SkinButton button;
    button.resize(40, 30);
    button.set_images(vela::test::keyed_picture(QSize(10, 10), QRect(2, 2, 6, 6), red));
    button.set_draw_border(border);
    const QImage away = render(button);
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(&button, &enter);
    ASSERT_TRUE(button.is_hover());
    const QImage over = render(button);
    // The picture is the same either way (one image); only the edge may differ.
    EXPECT_EQ(over.copy(5, 5, 30, 20), away.copy(5, 5, 30, 20));
    // Without a border the two renders are equal. With one they must differ, and only outside that
    // inner area.
    EXPECT_EQ(over == away, !border) << "border " << border;
  }
}

TEST(ButtonSetup, SkinnedSetupPlacesAndDrawsTransparentWithoutBorder) {
  QWidget parent;
  auto* button = new SkinButton(&parent);
  vela::set_control_id(button, 1005);
  // The id 987654 is unknown to the skin, so no bitmap is chosen and bitmap_in_id stays -1.
  button->setup_skinned(QRect(560, 55, 138, 50), 987654);  // an id the skin does not know
  // The control id set before the setup still finds the button afterwards, so the setup keeps it.
  EXPECT_EQ(vela::find_control<SkinButton>(&parent, 1005), button);
  EXPECT_EQ(vela::control_id(button), 1005);
  EXPECT_EQ(button->geometry(), QRect(560, 55, 138, 50));
  EXPECT_TRUE(button->draw_transparent());
  EXPECT_FALSE(button->draw_border());
  EXPECT_TRUE(button->isFlat());
  EXPECT_EQ(button->bitmap_in_id(), -1);
}

}  // namespace

// A click's handler runs before the button paints: the pressed and released
// looks are painted on the next turn of the event loop, not inside the
// press and the release, so a frame sent from the handler never waits
// behind them. The button still paints what the click changed.
namespace {

// An event filter that counts paint events on one widget. It returns false, so the button still
// gets every paint.
class PaintCounter : public QObject {
 public:
  explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
  int paints = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    return false;
  }
};

}  // namespace

TEST_F(ButtonOnPattern, AClickHandlerRunsBeforeTheButtonPaintsAndThePaintingFollows) {
  backdrop.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&backdrop));
  // Draws out the paints from showing the window, so that the counter starts from the click.
  QApplication::processEvents();
  const PaintCounter counter(button);
  int paints_before_handler = -1;
  // Records how many paints had happened when the handler ran.
  QObject::connect(button, &QAbstractButton::clicked, [&] { paints_before_handler = counter.paints; });
  QTest::mouseClick(button, Qt::LeftButton);
  // Zero paints before the handler means neither the press nor the release painted the button in
  // the middle of the click.
  EXPECT_EQ(paints_before_handler, 0);
  EXPECT_TRUE(button->updatesEnabled()) << "painting is back on after the click";
  QApplication::processEvents();
  // The next turn of the event loop must paint at least once, showing the held-back painting was
  // not lost.
  EXPECT_GE(counter.paints, 1) << "the painting held back is done on the next turn";
}

// The question asked before an action that cannot be undone: only the key
// that names the action goes ahead; Enter, Escape and closing the box are
// Cancel. The key Enter would press wears the accent rim, wherever the
// operator moves the keyboard.
#include "question_box.h"

#include <gtest/gtest.h>

#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include "gui_test_environment.h"
#include "pixel_probe.h"
#include "skin_style.h"

namespace vela::test {
namespace {

const Question kQuestion{QStringLiteral("Route input 3 to all 8 outputs?"), QStringLiteral("Route")};

QPushButton* key(QMessageBox& box, QMessageBox::ButtonRole role) {
  for (QAbstractButton* button : box.buttons())
    if (box.buttonRole(button) == role) return qobject_cast<QPushButton*>(button);
  return nullptr;
}

// Pixels of the accent colour on the key.
int accent_pixels(QPushButton& button) {
  const QImage picture = render(button);
  return count_pixels(picture, picture.rect(), [](QRgb px) { return px == style::accent.rgb(); });
}

TEST(QuestionBox, OnlyTheGoKeyGoesAhead) {
  const struct {
    QuestionAnswer answer;
    bool goes;
  } cases[] = {
      {QuestionAnswer::Go, true},
      {QuestionAnswer::Enter, false},
      {QuestionAnswer::Escape, false},
      {QuestionAnswer::Close, false},
  };
  take_questions();
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.answer));
    const AnswerQuestionsWith with(c.answer);
    EXPECT_EQ(ask_operator(nullptr, kQuestion), c.goes);
    EXPECT_EQ(take_questions(), std::vector<std::string>{kQuestion.text.toStdString()});
  }
}

TEST(QuestionBox, TheKeyEnterPressesWearsTheRim) {
  const std::unique_ptr<QMessageBox> box = make_question_box(nullptr, kQuestion);
  box->show();
  // Keys only move the rim in the window that has the keyboard.
  box->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(box.get()));
  QPushButton* go = key(*box, QMessageBox::AcceptRole);
  QPushButton* cancel = key(*box, QMessageBox::RejectRole);
  ASSERT_NE(go, nullptr);
  ASSERT_NE(cancel, nullptr);
  EXPECT_EQ(go->text(), QStringLiteral("Route"));
  EXPECT_EQ(box->text(), kQuestion.text);
  EXPECT_GT(accent_pixels(*cancel), 0);
  EXPECT_EQ(accent_pixels(*go), 0);

  // Tab to the go key: now it is Enter's, and the rim moves with it.
  QTest::keyClick(box->focusWidget(), Qt::Key_Tab);
  ASSERT_EQ(box->focusWidget(), go);
  EXPECT_GT(accent_pixels(*go), 0);
  EXPECT_EQ(accent_pixels(*cancel), 0);
  QTest::keyClick(box->focusWidget(), Qt::Key_Return);
  EXPECT_EQ(box->clickedButton(), go);
}

}  // namespace
}  // namespace vela::test

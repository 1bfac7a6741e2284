/*
 * Keeps the current answer and the asked questions as file-level state. start_answering_questions
 * installs an answerer that records each box's text, then answers it with whatever answer is
 * current. AnswerQuestionsWith swaps that answer for its lifetime and restores the one it saw, so
 * nested scopes unwind in reverse order.
 */
#include "question_answers.h"

#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include "question_box.h"

namespace vela::test {
namespace {

QuestionAnswer current_answer = QuestionAnswer::Go;
std::vector<std::string> asked;

// Takes the first accept-role button; with none, a Go answer clicks nothing.
QAbstractButton* go_key(QMessageBox& box) {
  for (QAbstractButton* button : box.buttons()) {
    if (box.buttonRole(button) == QMessageBox::AcceptRole) return button;
  }
  return nullptr;
}

}  // namespace

void answer_question(QMessageBox& box, QuestionAnswer answer) {
  // Shown as exec() shows it: the default key has the keyboard.
  box.show();
  // Keys go to the focused widget, or to the box when nothing has focus.
  QWidget* keys = box.focusWidget() != nullptr ? box.focusWidget() : &box;
  switch (answer) {
    case QuestionAnswer::Go:
      if (QAbstractButton* go = go_key(box)) QTest::mouseClick(go, Qt::LeftButton);
      break;
    case QuestionAnswer::Enter:
      QTest::keyClick(keys, Qt::Key_Return);
      break;
    case QuestionAnswer::Escape:
      QTest::keyClick(keys, Qt::Key_Escape);
      break;
    case QuestionAnswer::Close:
      box.close();
      break;
  }
}

// Hands over the list and leaves it empty.
std::vector<std::string> take_questions() { return std::exchange(asked, {}); }

AnswerQuestionsWith::AnswerQuestionsWith(QuestionAnswer answer) : previous_(current_answer) { current_answer = answer; }

AnswerQuestionsWith::~AnswerQuestionsWith() { current_answer = previous_; }

void start_answering_questions() {
  set_question_answerer([](QMessageBox& box) {
    asked.push_back(box.text().toStdString());
    answer_question(box, current_answer);
  });
}

void stop_answering_questions() { set_question_answerer(nullptr); }

}  // namespace vela::test

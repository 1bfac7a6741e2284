/*
 * Builds and asks the confirmation question that guards an action. make_question_box sets up a
 * warning box with only the go key and Cancel, Cancel being both default and escape. ask_operator
 * either hands the box to the installed answerer or runs it modally, then reads which button was
 * clicked. set_question_answerer swaps the process-wide answerer and returns the old one so it can
 * be put back.
 */
#include "question_box.h"

#include <QMessageBox>
#include <QPushButton>

#include "style_sheets.h"

namespace vela {
namespace {

QuestionAnswerer& answerer() {
  // A function-local static holds the answerer; it starts empty, so ask_operator runs the box
  // modally until one is set.
  static QuestionAnswerer current;
  return current;
}

}  // namespace

std::unique_ptr<QMessageBox> make_question_box(QWidget* parent, const Question& question) {
  // NoButton keeps the standard buttons off, so the go key and Cancel are the only two buttons on
  // the box.
  auto box = std::make_unique<QMessageBox>(QMessageBox::Warning, QStringLiteral("Confirm"), question.text,
                                           QMessageBox::NoButton, parent);
  box->setStyleSheet(message_box_style());
  box->addButton(question.go_caption, QMessageBox::AcceptRole);
  QPushButton* cancel = box->addButton(QMessageBox::Cancel);
  box->setDefaultButton(cancel);
  box->setEscapeButton(cancel);
  return box;
}

bool ask_operator(QWidget* parent, const Question& question) {
  const std::unique_ptr<QMessageBox> box = make_question_box(parent, question);
  // An empty std::function is false, so the modal exec runs only when no answerer is installed.
  if (answerer()) {
    answerer()(*box);
  } else {
    box->exec();
  }
  // Closed without a choice counts as Cancel: the box names Cancel its
  // escape key.
  QAbstractButton* chosen = box->clickedButton();
  // Checking the role rather than the button means any button with the accept role counts as going
  // ahead.
  return chosen != nullptr && box->buttonRole(chosen) == QMessageBox::AcceptRole;
}

QuestionAnswerer set_question_answerer(QuestionAnswerer replacement) {
  // The old answerer is moved out before the new one goes in, so a caller can restore it by
  // passing the returned value back.
  QuestionAnswerer previous = std::move(answerer());
  answerer() = std::move(replacement);
  return previous;
}

}  // namespace vela

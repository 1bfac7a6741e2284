#pragma once
// The question asked before an action that cannot be undone. The safe answer
// is the default: Enter, Escape and closing the box all leave the action
// undone; only the key that names the action goes ahead.
#include <QString>
#include <functional>
#include <memory>

class QMessageBox;
class QWidget;

namespace vela {

struct Question {
  QString text;        // what is about to happen, asked plainly
  QString go_caption;  // the key that does it ("Route", "Restore")
};

// The box, not yet shown: the go key and Cancel, Cancel the default.
std::unique_ptr<QMessageBox> make_question_box(QWidget* parent, const Question& question);

// Asks over `parent` and waits for the answer; true when the operator chose
// the go key.
bool ask_operator(QWidget* parent, const Question& question);

// Shows a question box and returns once it was answered or closed: by
// default the box runs modally for the operator. Tests answer it themselves.
// Returns the answerer it replaced.
using QuestionAnswerer = std::function<void(QMessageBox& box)>;
QuestionAnswerer set_question_answerer(QuestionAnswerer answerer);

}  // namespace vela

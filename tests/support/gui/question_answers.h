#pragma once
// Tests answer the panel's questions on the question box itself, as an
// operator does: the go key clicked, Enter or Escape pressed, or the box
// closed. The test environment answers every question with the go key and
// records it, so that no question ever waits for a person; a test that wants
// another answer says so for as long as it needs it.
#include <string>
#include <vector>

class QMessageBox;

namespace vela::test {

enum class QuestionAnswer { Go, Enter, Escape, Close };

// Shows the box and answers it.
void answer_question(QMessageBox& box, QuestionAnswer answer);

// The questions asked since the last call.
std::vector<std::string> take_questions();

// While it lives, questions are answered with `answer`.
class AnswerQuestionsWith {
 public:
  explicit AnswerQuestionsWith(QuestionAnswer answer);
  ~AnswerQuestionsWith();
  AnswerQuestionsWith(const AnswerQuestionsWith&) = delete;
  AnswerQuestionsWith& operator=(const AnswerQuestionsWith&) = delete;

 private:
  QuestionAnswer previous_;
};

// For the test environment: puts the recording answerer in place, and takes
// it out again.
void start_answering_questions();
void stop_answering_questions();

}  // namespace vela::test

/*
 * Turns a matrix snapshot's routes into routing texts and sends them in order through
 * run_recall_steps, which stops at the first text that does not leave. recall_matrix_routes joins
 * the two steps and sends each text with send_route_text, so the state's sent routes change only
 * for texts that actually left.
 */
#include "matrix_recall.h"

#include "matrix_exchanges.h"
#include "matrix_protocol.h"

namespace vela {

std::vector<std::string> matrix_recall_texts(const MatrixRoutes& routes) {
  std::vector<std::string> texts;
  for (int input = 1; input <= matrix::kInputCount; ++input) {
    // An empty text is skipped, so eight inputs give at most eight texts.
    std::string text = matrix::route_text(static_cast<std::uint8_t>(input), routes);
    if (!text.empty()) texts.push_back(std::move(text));
  }
  return texts;
}

RecallReport send_recall_texts(const std::vector<std::string>& texts,
                               const std::function<bool(const std::string&)>& send,
                               const std::function<void(std::size_t, std::size_t)>& progress) {
  std::vector<RecallStep> steps;
  // Each step holds references to `send` and to a string inside `texts`, so the steps are only
  // valid while both of those live, which is during this call.
  for (const std::string& text : texts) steps.push_back({text, [&send, &text] { return send(text); }});
  return run_recall_steps(std::move(steps), progress);
}

RecallReport recall_matrix_routes(LinkSession& link, MatrixState& state, const MatrixRoutes& routes,
                                  const std::function<void(std::size_t, std::size_t)>& progress) {
  return send_recall_texts(
      matrix_recall_texts(routes),
      [&](const std::string& text) { return matrix_exchanges::send_route_text(link, state, text); }, progress);
}

}  // namespace vela

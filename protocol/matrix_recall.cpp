#include "matrix_recall.h"

#include "matrix_exchanges.h"
#include "matrix_protocol.h"

namespace vela {

std::vector<std::string> matrix_recall_texts(const MatrixRoutes& routes) {
  std::vector<std::string> texts;
  for (int input = 1; input <= matrix::kInputCount; ++input) {
    std::string text = matrix::route_text(static_cast<std::uint8_t>(input), routes);
    if (!text.empty()) texts.push_back(std::move(text));
  }
  return texts;
}

RecallReport send_recall_texts(const std::vector<std::string>& texts,
                               const std::function<bool(const std::string&)>& send,
                               const std::function<void(std::size_t, std::size_t)>& progress) {
  RecallReport report;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    if (!send(texts[i])) {
      report.not_applied.assign(texts.begin() + static_cast<std::ptrdiff_t>(i), texts.end());
      break;
    }
    report.applied.push_back(texts[i]);
    if (progress) progress(i + 1, texts.size());
  }
  return report;
}

RecallReport recall_matrix_routes(LinkSession& link, MatrixState& state, const MatrixRoutes& routes,
                                  const std::function<void(std::size_t, std::size_t)>& progress) {
  return send_recall_texts(
      matrix_recall_texts(routes),
      [&](const std::string& text) { return matrix_exchanges::send_route_text(link, state, text); }, progress);
}

}  // namespace vela

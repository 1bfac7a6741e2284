#pragma once
// Recalling a matrix snapshot: the routing texts that give the device the
// snapshot's routes, sent one by one until the first that does not leave.
#include <functional>
#include <string>
#include <vector>

#include "matrix_state.h"
#include "snapshot_recall.h"

namespace vela {

class LinkSession;

// The texts in the order they are sent: one "<input>V<outputs>." per input
// that carries an output, inputs ascending. Outputs the snapshot leaves
// unrouted are not touched: the device has no text that clears a route.
std::vector<std::string> matrix_recall_texts(const MatrixRoutes& routes);

// Sends the texts with `send` in order and stops at the first it reports
// as not sent; `progress` (when given) hears (sent so far, total) after
// each text that left.
RecallReport send_recall_texts(const std::vector<std::string>& texts,
                               const std::function<bool(const std::string&)>& send,
                               const std::function<void(std::size_t, std::size_t)>& progress = {});

// The panel's and vela-ctl's recall: the texts through the link, each that
// left recorded in the state's sent routes, and only those.
RecallReport recall_matrix_routes(LinkSession& link, MatrixState& state, const MatrixRoutes& routes,
                                  const std::function<void(std::size_t, std::size_t)>& progress = {});

}  // namespace vela

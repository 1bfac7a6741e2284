#pragma once
// The routes as last sent, under the matrix's output keys: for each output
// the input the panel last routed to it, or "-" when it routed none. The
// device is never read back, so this is what it was told, not what it
// reports. It follows the record's change notices.
#include <QString>
#include <QWidget>

#include "matrix_state.h"
#include "record_changes.h"

namespace vela {
class PageContext;
}

class MatrixRouteOverview : public QWidget {
  Q_OBJECT
 public:
  MatrixRouteOverview(vela::PageContext& context, QWidget* parent);

  // What the column of output j (1..8) shows: "IN 4", or "-".
  QString shown_route(int j) const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void follow_record();

  vela::PageContext& m_context;
  vela::MatrixRoutes m_shown{};
  vela::RecordChanges::Subscription m_record_changes;
};

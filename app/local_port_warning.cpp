#include "local_port_warning.h"

#include <QCoreApplication>
#include <QPointer>

#include "status_line_text.h"

namespace vela {

LocalPortWarning::LocalPortWarning(LinkStatusText& status, QObject* parent) : QObject(parent), status_(status) {
  set_local_port_notice_handler([warning = QPointer<LocalPortWarning>(this)](const std::string& text) {
    QCoreApplication* app = QCoreApplication::instance();
    if (app == nullptr) return;
    // Straight through on the window thread, queued from a worker; the
    // warning is looked at only on the window thread, where it may go.
    QMetaObject::invokeMethod(app, [warning, text] {
      if (warning) warning->arrived(text);
    });
  });
}

void LocalPortWarning::arrived(const std::string& text) {
  if (waiting_in_listened_window()) {
    pending_ = text;
    return;
  }
  status_.link_warning(text);
}

void LocalPortWarning::window_closed(const ReplyWindow&, ReplyWindowOutcome, int) {
  if (pending_.empty()) return;
  status_.link_warning(pending_);
  pending_.clear();
}

}  // namespace vela

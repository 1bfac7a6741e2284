#pragma once
// Tells the operator in the status line, in its trouble tone, that the link
// could not have its local port: commands still leave, replies may not come
// back. The link says it once per episode (local_port_notice.h), from
// whichever thread prepared the socket; the text is shown on the window
// thread, and when it comes while a reply window is open, once that window
// has closed, so that the window's own outcome does not cover it at once.
#include <QObject>
#include <string>

#include "local_port_notice.h"
#include "reply_window.h"

namespace vela {

class LinkStatusText;

class LocalPortWarning : public QObject, public ReplyWindowListener {
 public:
  // Made after the status line, so that it hears each window's close after
  // the status line did. The link's notices come here from now on (the
  // last one made takes them); once it is gone they go nowhere.
  LocalPortWarning(LinkStatusText& status, QObject* parent);

  void window_closed(const ReplyWindow& window, ReplyWindowOutcome outcome, int elapsed_ms) override;

 private:
  void arrived(const std::string& text);

  LinkStatusText& status_;
  std::string pending_;
  ReplyWindowListening listening_{*this};
};

}  // namespace vela

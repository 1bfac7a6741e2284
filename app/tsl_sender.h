#pragma once
// The panel's tally out: while a switcher is the chosen device, its program
// and preview sources and camera names go out as TSL 5.0 UDP packets
// (screen 0, see switcher_tally.h for the displays) to every destination,
// so tally lights and other multiviewers follow the panel. A change of the
// record is sent once the changes of one moment are gathered, and the whole
// picture again every few seconds for receivers that started late. Send
// only: each destination has its own non-blocking socket, connected to it,
// written from the window thread's event loop.
#include <QObject>
#include <QTimer>
#include <cstdint>
#include <string>
#include <vector>

#include "record_changes.h"
#include "tsl_destination.h"
#include "tsl_umd.h"

namespace vela {

class PageContext;

class TslSender : public QObject {
  Q_OBJECT
 public:
  static constexpr int kCoalesceMs = 20;
  static constexpr int kRefreshMs = 2000;
  static constexpr std::uint16_t kScreen = 0;

  // `refresh_ms`: how often the whole picture goes again.
  TslSender(PageContext& context, std::vector<TslDestination> destinations, int refresh_ms = kRefreshMs,
            QObject* parent = nullptr);
  ~TslSender() override;

  // Opens a socket per destination; false with `error` saying why (a
  // broadcast address of a local network is refused here).
  bool start(std::string& error);
  // Packets handed to the sockets so far.
  std::uint64_t packets_sent() const { return m_packets_sent; }

 private:
  // Sends the chosen switcher's tally; unless `always`, only when it differs
  // from what was sent last.
  void send_tally(bool always);
  void close_sockets();

  PageContext& m_context;
  std::vector<TslDestination> m_destinations;
  std::vector<int> m_sockets;
  QTimer m_coalesce;
  QTimer m_refresh;
  RecordChanges::Subscription m_notices;
  std::vector<tsl::DisplayTally> m_last_sent;
  std::uint64_t m_packets_sent = 0;
};

}  // namespace vela

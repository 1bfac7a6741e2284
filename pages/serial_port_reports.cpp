/*
 * Turns serial port listener callbacks into Qt signals on this object's thread. It registers with
 * the port when made and unregisters when destroyed. Each callback converts its strings to QString
 * at once and hands an emitting closure to deliver, which runs it directly on this object's thread
 * and queues it otherwise.
 */
#include "serial_port_reports.h"

#include <QFile>
#include <QThread>

#include "serial_port.h"

namespace vela {

SerialPortReports::SerialPortReports(SerialPort& port, QObject* parent) : QObject(parent), m_port(port) {
  m_port.add_listener(this);
}

SerialPortReports::~SerialPortReports() { m_port.remove_listener(this); }

void SerialPortReports::deliver(std::function<void()> report) {
  // On the object's own thread the signal is emitted synchronously, before the port's callback
  // returns.
  if (QThread::currentThread() == thread()) {
    report();
    return;
  }
  // Dropped with this object if it goes before the window thread runs it.
  QMetaObject::invokeMethod(this, std::move(report), Qt::QueuedConnection);
}

void SerialPortReports::opened(const std::string& port, int baud) {
  // Converted here, on the calling thread, so the closure owns its own copy and not a reference to
  // the port's string.
  const QString name = QFile::decodeName(port.c_str());
  deliver([this, name, baud] { emit serial_opened(name, baud); });
}

void SerialPortReports::open_failed(const std::string& port, const std::string& reason) {
  const QString name = QFile::decodeName(port.c_str());
  const QString why = QString::fromLocal8Bit(reason.c_str());
  deliver([this, name, why] { emit serial_open_failed(name, why); });
}

void SerialPortReports::closed(const std::string& port) {
  const QString name = QFile::decodeName(port.c_str());
  deliver([this, name] { emit serial_closed(name); });
}

void SerialPortReports::line_lost(const std::string& port) {
  const QString name = QFile::decodeName(port.c_str());
  deliver([this, name] { emit serial_line_lost(name); });
}

}  // namespace vela

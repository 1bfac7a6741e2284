/*
 * Builds the panel's "Err" warning box and routes operator messages to a box shown over a given
 * parent. The installed handler holds the parent as a guarded pointer and always calls the show
 * function on the application's thread: directly when already there, otherwise posted through the
 * page context.
 */
#include "message_box.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QPointer>
#include <QThread>

#include "page_context.h"
#include "style_sheets.h"

namespace vela {

std::unique_ptr<QMessageBox> make_err_box(QWidget* parent, const QString& text) {
  auto box = std::make_unique<QMessageBox>(QMessageBox::Warning, QStringLiteral("Err"), text,
                                           QMessageBox::Ok | QMessageBox::Cancel, parent);
  box->setStyleSheet(vela::message_box_style());
  return box;
}

void show_err_box(QWidget* parent, const QString& text) { make_err_box(parent, text)->exec(); }

OperatorMessageHandler install_message_box_handler(QWidget* parent, MessageBoxShow show) {
  // An empty show function falls back to the modal "Err" box.
  if (!show) show = show_err_box;
  // A QPointer reads as null once the widget is deleted, so a message arriving after the parent is
  // gone is shown with a null parent rather than a dangling one.
  QPointer<QWidget> owner(parent);
  return set_operator_message_handler([owner, show](const std::string& message) {
    QCoreApplication* app = QCoreApplication::instance();
    // Without an application instance there is no window thread, so the message is dropped.
    if (app == nullptr) return;
    const QString text = QString::fromStdString(message);
    // The owner is only looked at on the window thread, where it may be deleted.
    auto show_there = [owner, show, text] { show(owner.data(), text); };
    if (QThread::currentThread() == app->thread()) {
      show_there();
    } else {
      PageContext::post_to_window_thread(show_there);
    }
  });
}

}  // namespace vela

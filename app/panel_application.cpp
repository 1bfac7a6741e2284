/*
 * Runs the panel. The constructor names the application and reads the command line. run checks the
 * options, sets up the skin, trace file and demo simulator, builds the main window, and starts the
 * OSC server and tally (when built with OSC) and the TSL sender. It then queues the start-up
 * actions on the window's event loop before running it. Scan, --select and --recall are queued
 * with zero-delay timers in that order, so each runs after the one before. report_and_quit and
 * choose_device both end the run through window.accept, and exit_code_ carries their outcome out
 * of run.
 */
#include "panel_application.h"

#include <QComboBox>
#include <QFile>
#include <QStandardPaths>
#include <QTimer>
#include <cstdio>

#include "first_frame_report.h"
#include "heap_tidy.h"
#include "main_window.h"
#include "message_box.h"
#include "program_build_id.h"
#include "skin.h"
#include "tsl_sender.h"

#ifdef VELA_HAVE_OSC
#include "osc_panel_devices.h"
#include "osc_server.h"
#include "panel_tally.h"
#endif

PanelApplication::PanelApplication(int& argc, char** argv) : QApplication(argc, argv) {
  setApplicationName(QStringLiteral("vela-panel"));
  setApplicationVersion(QStringLiteral(VELA_VERSION));
  vela::keep_large_blocks_mapped();
  options_ = vela::parse_panel_options(arguments());
}

void PanelApplication::report_and_quit(MainWindow& window) {
  // A failed --select has ended the run already; its timer may still come.
  if (exit_code_ == 2) return;
  if (options_.list_and_quit) {
    for (int i = 0; i < window.device_list()->count(); ++i) {
      std::printf("device list: %s\n", window.device_list()->itemText(i).toLocal8Bit().constData());
    }
    std::fflush(stdout);
  }
  if (!options_.screenshot_path.isEmpty()) {
    // grab renders the window as it is shown; save picks the image format from the path's suffix.
    const bool saved = window.grab().save(options_.screenshot_path);
    std::fprintf(stderr, "vela-panel: %s %s\n", saved ? "saved" : "could not save",
                 qPrintable(options_.screenshot_path));
  }
  window.accept();
}

void PanelApplication::choose_device(MainWindow& window) {
  QComboBox* list = window.device_list();
  // MatchContains takes the first line that holds the text anywhere in it.
  const int line = list->findText(options_.select_text, Qt::MatchContains);
  if (line < 0) {
    // Nothing to drive: a script waiting for the choice learns it failed.
    std::fprintf(stderr, "vela-panel: no device list line holds %s\n", qPrintable(options_.select_text));
    exit_code_ = 2;
    window.accept();
    return;
  }
  list->setCurrentIndex(line);
  // The window is told of the choice directly as well as through the list's index.
  window.on_device_list_choice(line);
  std::fprintf(stderr, "vela-panel: chose %s\n", qPrintable(list->itemText(line)));
}

#ifdef VELA_HAVE_OSC
namespace {

vela::OscServerSettings osc_server_settings(const vela::PanelOptions& options) {
  vela::OscServerSettings settings{options.osc_port, options.osc_listen.toStdString(), {}};
  // An unparsable network never gets here, because read_network_options sets ok false and run
  // stops before this.
  for (const QString& network : options.osc_allow) settings.allow.push_back(*vela::parse_ipv4_network(network.toStdString()));
  return settings;
}

}  // namespace
#endif

int PanelApplication::run() {
  // Any option error prints the error and the usage and ends with 2 before a window exists.
  if (!options_.ok) {
    std::fprintf(stderr, "vela-panel: %s\n\n%s", qPrintable(options_.error), qPrintable(options_.usage));
    return 2;
  }
  if (!options_.skin_dir.isEmpty()) vela::Skin::set_override_dir(options_.skin_dir);
  // The window's big pictures are read back from the last run's drawing.
  if (const QByteArray drawing_version = vela::program_build_id(); !drawing_version.isEmpty()) {
    vela::Skin::set_disk_cache(
        QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + QStringLiteral("/vela-panel"),
        drawing_version);
  }
  if (!options_.trace_path.isEmpty()) {
    trace_file_ = std::make_unique<vela::TraceFileWriter>();
    if (!trace_file_->start(QFile::encodeName(options_.trace_path).toStdString())) {
      std::fprintf(stderr, "vela-panel: --trace: %s\n", trace_file_->error().c_str());
      return 2;
    }
  }
  if (options_.demo) {
    demo_ = std::make_unique<vela::DemoSimulator>();
    const QString path = vela::DemoSimulator::locate(options_.devsim_path);
    if (path.isEmpty() || !demo_->start(path, options_.link)) {
      std::fprintf(stderr, "vela-panel: demo mode: %s\n",
                   path.isEmpty() ? "vela-devsim not found (give --devsim PATH)" : qPrintable(demo_->error()));
      return 1;
    }
    // The simulator's pseudo-terminal joins the serial ports so the window lists it.
    if (!demo_->serial_path().isEmpty()) options_.extra_serial_ports << demo_->serial_path();
  }

  MainWindow window(options_);
  window.initialise();
  vela::install_message_box_handler(&window);
#ifdef VELA_HAVE_OSC
  auto remote_devices = std::make_unique<vela::PanelRemoteDevices>(window);
  std::unique_ptr<vela::OscServer> osc_server;
  // Port 0 means no OSC server; read_osc_options refuses listen or allow given without a port.
  if (options_.osc_port != 0) {
    osc_server = std::make_unique<vela::OscServer>(osc_server_settings(options_), *remote_devices);
    std::string error;
    if (!osc_server->start(error)) {
      std::fprintf(stderr, "vela-panel: --osc-port: %s\n", error.c_str());
      return 1;
    }
  }
  // Built on every OSC build, whether or not the OSC server runs; a refusal at start ends the run
  // with 1.
  vela::PanelTally tally(options_, window, *remote_devices);
  if (std::string error; !tally.start(error)) {
    std::fprintf(stderr, "vela-panel: --tsl-listen: %s\n", error.c_str());
    return 1;
  }
#endif
  std::unique_ptr<vela::TslSender> tsl_sender;
  if (!options_.tsl_destinations.empty()) {
    tsl_sender = std::make_unique<vela::TslSender>(window, options_.tsl_destinations);
    std::string error;
    if (!tsl_sender->start(error)) {
      std::fprintf(stderr, "vela-panel: --tsl-send %s\n", error.c_str());
      return 1;
    }
  }
  window.show();
  if (options_.first_frame) new vela::FirstFrameReport(&window, [&window] { window.accept(); });
  if (options_.scan_at_start) QTimer::singleShot(0, &window, &MainWindow::on_scan);
  // Queued behind the scan, so it chooses from the list the scan filled.
  if (!options_.select_text.isEmpty()) QTimer::singleShot(0, &window, [&window, this] { choose_device(window); });
  // A run that quits once shown waits for the recall's completion when --recall is given, and
  // otherwise for a 100 ms timer.
  const bool quit_when_shown = !options_.screenshot_path.isEmpty() || options_.list_and_quit;
  if (!options_.recall_name.isEmpty()) {
    // Queued behind the scan too; a run that quits waits for the recall.
    QTimer::singleShot(0, &window, [&window, this, quit_when_shown] {
      window.recall_at_start(options_.recall_name, [&window, this, quit_when_shown](bool complete) {
        // An incomplete recall makes the exit code 1 even when the window stays open.
        if (!complete) exit_code_ = 1;
        if (quit_when_shown) report_and_quit(window);
      });
    });
  } else if (quit_when_shown) {
    QTimer::singleShot(100, &window, [&window, this] { report_and_quit(window); });
  }
  // The window's own result is ignored: exit_code_ alone says how the run went, 0 unless a failed
  // --select or recall set it.
  const int result = window.exec();
  if (demo_) demo_->stop();
  Q_UNUSED(result);
  return exit_code_;
}

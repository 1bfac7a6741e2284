// vela-panel: the control panel.
#include <QCoreApplication>
#include <cstdio>

#include "panel_options.h"
#include "panel_application.h"

namespace {

// Every option is checked before the window system starts, so that --help
// and a bad option answer on a computer without a display too. Returns the
// exit code when the panel must not start.
int refuse_bad_options(int& argc, char** argv) {
  const QCoreApplication early(argc, argv);
  const vela::PanelOptions options =
      vela::parse_panel_options(vela::without_window_system_options(early.arguments()));  // --help exits 0
  if (options.ok) return 0;
  std::fprintf(stderr, "vela-panel: %s\n\n%s", qPrintable(options.error), qPrintable(options.usage));
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (const int refused = refuse_bad_options(argc, argv); refused != 0) return refused;
  PanelApplication app(argc, argv);
  return app.run();
}

#include "tally_options.h"

#include <QCommandLineParser>
#include <QFile>

namespace vela {

namespace {

#ifdef VELA_HAVE_OSC
// The mapping file of --tsl-map into `options`, false with the reason.
bool read_mapping_file(const QString& path, PanelOptions& options) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    options.ok = false;
    options.error = QStringLiteral("--tsl-map %1: cannot read it (%2)").arg(path, file.errorString());
    return false;
  }
  const QByteArray text = file.readAll();
  const TallyMappingRead read = read_tally_mapping(std::string_view(text.constData(), text.size()));
  if (!read.mapping) {
    options.ok = false;
    options.error = QStringLiteral("--tsl-map %1: %2").arg(path, QString::fromStdString(read.error));
    return false;
  }
  options.tsl_mapping = *read.mapping;
  return true;
}
#endif

}  // namespace

QList<QCommandLineOption> tally_option_list() {
  return {
      {QStringLiteral("tsl-listen"),
       QStringLiteral("Take under-monitor display messages (labels and tally, 3.1 and 5.0) on UDP and TCP port N "
                      "and show them on the listed multiviewers' window labels. Off by default."),
       QStringLiteral("N")},
      {QStringLiteral("tsl-listen-address"),
       QStringLiteral("Listen for them on ADDR instead of 127.0.0.1 (0.0.0.0: every network of this computer)."),
       QStringLiteral("ADDR")},
      {QStringLiteral("tsl-allow"),
       QStringLiteral("Take them only from senders in this IPv4 network, for example 192.0.2.0/24 (repeatable). "
                      "Default: 127.0.0.0/8 only."),
       QStringLiteral("CIDR")},
      {QStringLiteral("tsl-map"),
       QStringLiteral("Which multiviewer windows show each display (default: display N on window N + 1 of every "
                      "multiviewer); see the README."),
       QStringLiteral("FILE")},
      {QStringLiteral("multiviewer-tally"),
       QStringLiteral("Colour the window labels of multiviewer DEVICE (its list name or type:id, for example "
                      "a1:3) red for the switcher's program, green for its preview, from start-up."),
       QStringLiteral("DEVICE")},
  };
}

void read_tally_options(const QCommandLineParser& parser, PanelOptions& options) {
  const QStringList tsl_options{QStringLiteral("tsl-listen"), QStringLiteral("tsl-listen-address"),
                                QStringLiteral("tsl-allow"), QStringLiteral("tsl-map")};
  bool asked = parser.isSet(QStringLiteral("multiviewer-tally"));
  for (const QString& name : tsl_options) asked = asked || parser.isSet(name);
#ifndef VELA_HAVE_OSC
  if (asked) {
    options.ok = false;
    options.error = QStringLiteral("this panel was built without tally (liblo was missing)");
  }
#else
  if (!asked) return;
  options.multiviewer_tally = parser.value(QStringLiteral("multiviewer-tally"));
  if (parser.isSet(QStringLiteral("multiviewer-tally")) && options.multiviewer_tally.isEmpty()) {
    options.ok = false;
    options.error = QStringLiteral("--multiviewer-tally wants a multiviewer's list name or type:id");
    return;
  }
  if (!read_port_option(parser, QStringLiteral("tsl-listen"), options.tsl_port, options)) return;
  bool needs_port = false;
  for (const QString& name : tsl_options.mid(1)) needs_port = needs_port || parser.isSet(name);
  if (needs_port && options.tsl_port == 0) {
    options.ok = false;
    options.error = QStringLiteral("--tsl-listen-address, --tsl-allow and --tsl-map need --tsl-listen");
    return;
  }
  if (!read_ipv4_option(parser, QStringLiteral("tsl-listen-address"), options.tsl_listen, options)) return;
  if (!read_network_options(parser, QStringLiteral("tsl-allow"), options.tsl_allow, options)) return;
  if (parser.isSet(QStringLiteral("tsl-map"))) read_mapping_file(parser.value(QStringLiteral("tsl-map")), options);
#endif
}

}  // namespace vela

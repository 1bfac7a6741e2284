/*
 * Declares and checks the tally command-line options. tally_option_list hands the parser the six
 * options, and read_tally_options then checks whichever ones were set into PanelOptions. It stops
 * at the first problem, setting ok to false and writing a message. Without VELA_HAVE_OSC, any
 * tally option is an error. With it, the options are read in a fixed order: the multiviewer tally,
 * the switcher map file, the listener port, and then the options that depend on that port.
 */
#include "tally_options.h"

#include <QCommandLineParser>
#include <QFile>

#include "switcher_tally_map.h"

namespace vela {

namespace {

#ifdef VELA_HAVE_OSC
// The rules in the file of option `name` (a reader's result: its rules, or
// nothing and the line-numbered error) into `into`; false with the error in
// options when the file does not read.
template <typename Rules, typename Reader>
bool read_rule_file(const QString& name, const QString& path, Reader read, Rules& into, PanelOptions& options) {
  QFile file(path);
  // A file that cannot be opened reports the option, the path and Qt's error string, in the form
  // "--tsl-map FILE: cannot read it (reason)".
  if (!file.open(QIODevice::ReadOnly)) {
    options.ok = false;
    options.error = QStringLiteral("--%1 %2: cannot read it (%3)").arg(name, path, file.errorString());
    return false;
  }
  const QByteArray text = file.readAll();
  // The reader gets the whole file as one string view, and its result unpacks into optional rules
  // plus an error text that is used only when the rules are empty.
  auto [rules, error] = read(std::string_view(text.constData(), static_cast<std::size_t>(text.size())));
  if (!rules) {
    options.ok = false;
    options.error = QStringLiteral("--%1 %2: %3").arg(name, path, QString::fromStdString(error));
    return false;
  }
  // `into` is written only when the file parses, so a failure leaves the earlier rules in place.
  into = std::move(*rules);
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
      {QStringLiteral("switcher-tally-map"),
       QStringLiteral("Which multiviewer input carries each switcher source, one \"SWITCHER_INPUT "
                      "MULTIVIEWER_INPUT\" a line (default: source n on input n); see the README."),
       QStringLiteral("FILE")},
  };
}

void read_tally_options(const QCommandLineParser& parser, PanelOptions& options) {
  const QStringList tsl_options{QStringLiteral("tsl-listen"), QStringLiteral("tsl-listen-address"),
                                QStringLiteral("tsl-allow"), QStringLiteral("tsl-map")};
  // Any one tally option counts as asking for tally, whether or not this build supports it.
  bool asked = parser.isSet(QStringLiteral("multiviewer-tally")) || parser.isSet(QStringLiteral("switcher-tally-map"));
  for (const QString& name : tsl_options) asked = asked || parser.isSet(name);
#ifndef VELA_HAVE_OSC
  // A build without tally fails the options when tally is asked for, rather than ignoring them.
  if (asked) {
    options.ok = false;
    options.error = QStringLiteral("this panel was built without tally (liblo was missing)");
  }
#else
  // When no tally option is set, the options keep their defaults.
  if (!asked) return;
  options.multiviewer_tally = parser.value(QStringLiteral("multiviewer-tally"));
  // The option given with an empty value is refused; when it is left unset, multiviewer_tally
  // stays empty.
  if (parser.isSet(QStringLiteral("multiviewer-tally")) && options.multiviewer_tally.isEmpty()) {
    options.ok = false;
    options.error = QStringLiteral("--multiviewer-tally wants a multiviewer's list name or type:id");
    return;
  }
  if (parser.isSet(QStringLiteral("switcher-tally-map")) &&
      !read_rule_file(QStringLiteral("switcher-tally-map"), parser.value(QStringLiteral("switcher-tally-map")),
                      read_switcher_tally_map, options.switcher_tally_map, options)) {
    return;
  }
  // The check below compares tsl_port with zero to tell whether listening was asked for, so the
  // port has to be read first.
  if (!read_port_option(parser, QStringLiteral("tsl-listen"), options.tsl_port, options)) return;
  bool needs_port = false;
  // mid(1) skips tsl-listen itself, which leaves the three options that need a listener.
  for (const QString& name : tsl_options.mid(1)) needs_port = needs_port || parser.isSet(name);
  if (needs_port && options.tsl_port == 0) {
    options.ok = false;
    options.error = QStringLiteral("--tsl-listen-address, --tsl-allow and --tsl-map need --tsl-listen");
    return;
  }
  if (!read_ipv4_option(parser, QStringLiteral("tsl-listen-address"), options.tsl_listen, options)) return;
  if (!read_network_options(parser, QStringLiteral("tsl-allow"), options.tsl_allow, options)) return;
  // This is the last step, so its result is not checked; on failure, read_rule_file has already
  // set ok and error.
  if (parser.isSet(QStringLiteral("tsl-map"))) {
    read_rule_file(QStringLiteral("tsl-map"), parser.value(QStringLiteral("tsl-map")), read_tally_mapping,
                   options.tsl_mapping, options);
  }
#endif
}

}  // namespace vela

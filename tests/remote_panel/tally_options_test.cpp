// The tally options: the listener off unless a port is given, loopback
// unless widened, the mapping file read at start-up with its line-numbered
// error, and the multiviewer tally named.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <fstream>

#include "panel_options.h"

namespace vela {
namespace {

// Feeds command lines to parse_panel_options and checks the PanelOptions it returns: ok and error,
// the tally listener's port, listen address and allow list, the mapping file read into
// tsl_mapping, the switcher tally map and the multiviewer tally name. Map files are written into a
// temporary directory first, because the parser reads them at parse time and reports read or
// content errors against the file's path and line number. Expected values in each case hold even
// when the parse fails, so the test also shows which fields keep what was given.
TEST(TallyOptions, ListenerOptionsAreReadAndChecked) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString good = dir.filePath(QStringLiteral("good.map"));
  const QString bad = dir.filePath(QStringLiteral("bad.map"));
  std::ofstream(good.toStdString()) << "# studio 1\ndefault off\n0 a1:3 2\n";
  std::ofstream(bad.toStdString()) << "default off\n\n0 a1:3 17\n";
  const QString missing = dir.filePath(QStringLiteral("missing.map"));
  const struct {
    QStringList arguments;
    // The port, listen and allow columns are checked on refusals too. A refused port leaves 0,
    // while a refused address such as "studio" is kept as given, with the port already read
    // (9100).
    QString error;  // empty: accepted
    std::uint16_t port;
    const char* listen;
    QStringList allow;
  } cases[] = {
      {{}, {}, 0, "127.0.0.1", {}},
      {{"--tsl-listen", "9100"}, {}, 9100, "127.0.0.1", {}},
      {{"--tsl-listen", "9100", "--tsl-listen-address", "0.0.0.0", "--tsl-allow", "192.0.2.0/24", "--tsl-map", good},
       {},
       9100,
       "0.0.0.0",
       {"192.0.2.0/24"}},
      {{"--tsl-listen", "0"}, "--tsl-listen wants a port number from 1 to 65535", 0, "127.0.0.1", {}},
      {{"--tsl-listen", "65536"}, "--tsl-listen wants a port number from 1 to 65535", 0, "127.0.0.1", {}},
      {{"--tsl-listen", "nine"}, "--tsl-listen wants a port number from 1 to 65535", 0, "127.0.0.1", {}},
      {{"--tsl-map", good}, "--tsl-listen-address, --tsl-allow and --tsl-map need --tsl-listen", 0, "127.0.0.1", {}},
      {{"--tsl-listen", "9100", "--tsl-listen-address", "studio"},
       "--tsl-listen-address wants an IPv4 address",
       9100,
       "studio",
       {}},
      {{"--tsl-listen", "9100", "--tsl-allow", "192.0.2.0/33"},
       "--tsl-allow 192.0.2.0/33 is not an IPv4 network (a.b.c.d/n)",
       9100,
       "127.0.0.1",
       {}},
      {{"--tsl-listen", "9100", "--tsl-map", bad},
       QStringLiteral("--tsl-map %1: line 3: window 17 is not 1 to 16").arg(bad),
       9100,
       "127.0.0.1",
       {}},
      {{"--tsl-listen", "9100", "--tsl-map", missing},
       QStringLiteral("--tsl-map %1: cannot read it (No such file or directory)").arg(missing),
       9100,
       "127.0.0.1",
       {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments.join(' ').toStdString());
    // The program name is put first, as argv[0] would be, so the options start at the second
    // entry.
    const PanelOptions options = parse_panel_options(QStringList{"vela-panel"} + c.arguments);
    EXPECT_EQ(options.ok, c.error.isEmpty());
    EXPECT_EQ(options.error, c.error);
    EXPECT_EQ(options.tsl_port, c.port);
    EXPECT_EQ(options.tsl_listen.toStdString(), c.listen);
    EXPECT_EQ(options.tsl_allow, c.allow);
  }
}

TEST(TallyOptions, TheMappingFileIsWhatTheListenerUses) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("studio.map"));
  // The quoted "Gallery 2" is read as one multiviewer name despite its space, giving a single
  // route: display 4 to window 7.
  std::ofstream(path.toStdString()) << "default off\n4 \"Gallery 2\" 7\n";
  const PanelOptions options = parse_panel_options({"vela-panel", "--tsl-listen", "9100", "--tsl-map", path});
  ASSERT_TRUE(options.ok) << options.error.toStdString();
  EXPECT_FALSE(options.tsl_mapping.default_every);
  ASSERT_EQ(options.tsl_mapping.routes.size(), 1u);
  EXPECT_EQ(options.tsl_mapping.routes[0].display, 4);
  EXPECT_EQ(options.tsl_mapping.routes[0].multiviewer.name, "Gallery 2");
  EXPECT_EQ(options.tsl_mapping.routes[0].window, 7);
  EXPECT_TRUE(parse_panel_options({"vela-panel", "--tsl-listen", "9100"}).tsl_mapping.default_every)
      << "without a file every display goes to its window";
}

TEST(TallyOptions, TheSwitcherTallyMapIsReadWithItsLineNumberedError) {
  QTemporaryDir dir;
  const QString good = dir.filePath(QStringLiteral("good.map"));
  const QString bad = dir.filePath(QStringLiteral("bad.map"));
  std::ofstream(good.toStdString()) << "1 5\n";
  std::ofstream(bad.toStdString()) << "1 5\n13 2\n";
  const PanelOptions read = parse_panel_options({"vela-panel", "--switcher-tally-map", good});
  ASSERT_TRUE(read.ok) << read.error.toStdString();
  EXPECT_EQ(read.switcher_tally_map.multiviewer_input(1), 5);
  // An input not named in the file maps to 0.
  EXPECT_EQ(read.switcher_tally_map.multiviewer_input(2), 0);
  const PanelOptions refused = parse_panel_options({"vela-panel", "--switcher-tally-map", bad});
  EXPECT_FALSE(refused.ok);
  EXPECT_EQ(refused.error,
            QStringLiteral("--switcher-tally-map %1: line 2: switcher input 13 is not 1 to 12").arg(bad));
}

TEST(TallyOptions, TheMultiviewerTallyNamesItsMultiviewer) {
  EXPECT_EQ(parse_panel_options({"vela-panel", "--multiviewer-tally", "a1:3"}).multiviewer_tally, "a1:3");
  // An empty name is refused even though the option is present.
  const PanelOptions empty = parse_panel_options({"vela-panel", "--multiviewer-tally", ""});
  EXPECT_FALSE(empty.ok);
  EXPECT_EQ(empty.error, "--multiviewer-tally wants a multiviewer's list name or type:id");
}

}  // namespace
}  // namespace vela

#pragma once
// The tally options: the tally listener (--tsl-listen, --tsl-listen-address,
// --tsl-allow, --tsl-map) and the multiviewer tally that follows the
// switcher (--multiviewer-tally, --switcher-tally-map).
#include <QCommandLineOption>
#include <QList>

#include "panel_options.h"

class QCommandLineParser;

namespace vela {

QList<QCommandLineOption> tally_option_list();
// Checks them into `options`; a mapping file that does not read makes ok
// false with its line-numbered error.
void read_tally_options(const QCommandLineParser& parser, PanelOptions& options);

}  // namespace vela

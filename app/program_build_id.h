#pragma once
// The build id the linker gave the running program, in hex: it changes
// whenever the program is linked from other code, so it names the version of
// everything the program draws. Empty when the program carries none.
#include <QByteArray>

namespace vela {

QByteArray program_build_id();

}  // namespace vela

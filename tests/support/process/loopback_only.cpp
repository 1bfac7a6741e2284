// Every test program keeps its datagrams on loopback, also when it is run
// by hand and not through ctest (which sets the same for every test). A
// scope already set (a test's own, or none inside the network lab, which
// unsets it) is left as it is.
#include <cstdlib>

#include "send_scope.h"

namespace {

const bool kLoopbackOnly = [] {
  ::setenv(vela::kSendScopeVariable, "loopback", /*overwrite=*/0);
  return true;
}();

}  // namespace

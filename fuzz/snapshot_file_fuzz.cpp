// A snapshot file as the panel and vela-ctl read it: any text is either
// refused with a reason or read into a snapshot that, written again, reads
// back the same. The strict JSON reader beneath it sees every byte.
#include <string>

#include "fuzz_support.h"
#include "snapshot.h"

using namespace vela;

VELA_FUZZ_QUIET_INIT

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const Bytes bytes = fuzz::exact_copy(ByteView(data, size));
  const std::string text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  std::string error;
  const auto snapshot = snapshot_from_json(text, std::nullopt, error);
  fuzz::check(snapshot.has_value() == error.empty(), "a refusal without a reason, or a reason beside a snapshot");
  if (!snapshot) return 0;

  std::string again_error;
  const auto again = snapshot_from_json(snapshot_to_json(*snapshot), snapshot->type, again_error);
  fuzz::check(again.has_value(), "a snapshot written again is refused");
  fuzz::check(*again == *snapshot, "a snapshot written again reads back differently");
  return 0;
}

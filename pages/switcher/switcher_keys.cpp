/*
 * Holds the switcher page's key table and the lookups the page runs on each row: a key's two
 * pictures, the picture and the PGM or PVW tally the switcher record asks for, the camera name
 * under a bus key, and the press rule a key follows. Each function reads only a KeySpec, plus a
 * record or the camera names where it takes one, so the same row always gives the same answer for
 * the same record. The page makes its buttons from keys() in table order and keeps each button's
 * row. The row order here is therefore the index the page uses into its button lists.
 */
#include "switcher/switcher_keys.h"

#include "switcher/switcher_bitmaps.h"

namespace vela::switcher_keys {
namespace {

namespace bitmap = switcher_bitmap;

// The three key sizes are taken from the bitmap set rather than written here, so a place's size
// and the size named beside the key's picture come from one source.
constexpr QSize kBus = bitmap::bus_size;
constexpr QSize kLarge = bitmap::large_size;
constexpr QSize kSmall = bitmap::small_key_size;

// Rows 0 to 8 are the program bus (sources 1 to 8, then MP1), rows 9 to 17 the preview bus, then
// the effect, transition, Cut, Auto and FTB keys, and last the two small dialog keys. Keys off the
// buses carry source 0, and that 0 is still handed along with their press.
constexpr KeySpec kKeys[] = {
    {1032, {{10, 120}, kBus}, Key::Program, 1, "1"},
    {1033, {{80, 120}, kBus}, Key::Program, 2, "2"},
    {1011, {{150, 120}, kBus}, Key::Program, 3, "3"},
    {1107, {{220, 120}, kBus}, Key::Program, 4, "4"},
    {1108, {{10, 200}, kBus}, Key::Program, 5, "5"},
    {1109, {{80, 200}, kBus}, Key::Program, 6, "6"},
    {1110, {{150, 200}, kBus}, Key::Program, 7, "7"},
    {1111, {{220, 200}, kBus}, Key::Program, 8, "8"},
    {1120, {{290, 200}, kBus}, Key::Program, bus_source::kMp1, "MP1"},
    {1034, {{10, 340}, kBus}, Key::Preview, 1, "1"},
    {1035, {{80, 340}, kBus}, Key::Preview, 2, "2"},
    {1012, {{150, 340}, kBus}, Key::Preview, 3, "3"},
    {1112, {{220, 340}, kBus}, Key::Preview, 4, "4"},
    {1113, {{10, 420}, kBus}, Key::Preview, 5, "5"},
    {1114, {{80, 420}, kBus}, Key::Preview, 6, "6"},
    {1115, {{150, 420}, kBus}, Key::Preview, 7, "7"},
    {1116, {{220, 420}, kBus}, Key::Preview, 8, "8"},
    {1155, {{290, 420}, kBus}, Key::Preview, bus_source::kMp1, "MP1"},
    {1131, {{395, 120}, kBus}, Key::Pip, 0, "PIP"},
    {1144, {{465, 120}, kBus}, Key::Key1, 0, "KEY 1"},
    {1145, {{535, 120}, kBus}, Key::Key2, 0, "KEY 2"},
    {1135, {{395, 200}, kBus}, Key::Background, 0, "BKGD"},
    {1134, {{535, 200}, kBus}, Key::OnAir, 0, "ON AIR"},
    {1136, {{395, 340}, kBus}, Key::Mix, 0, "MIX"},
    {1162, {{465, 340}, kBus}, Key::Dip, 0, "DIP"},
    {1132, {{535, 340}, kBus}, Key::Wipe, 0, "WIPE"},
    {kCutId, {{395, 420}, kLarge}, Key::Cut, 0, "Cut"},
    {kAutoId, {{480, 420}, kLarge}, Key::Auto, 0, "Auto"},
    {kFtbId, {{800, 420}, kLarge}, Key::Ftb, 0, "FTB"},
    {1039, {{600, 550}, kSmall}, Key::Setup, 0, "Button10"},
    {1210, {{640, 550}, kSmall}, Key::Names, 0, "Button11"},
};

}  // namespace

// The span views the static table, so it stays valid for the whole run of the program.
std::span<const KeySpec> keys() { return kKeys; }

// A bus key's lit picture is its red one; the green picture of a preview key is chosen in
// picture_for. Cut, Setup and Names give the same picture twice. The return after the switch is
// reached only by a Key value outside the enumerators and gives a zero-initialised pair.
Pictures pictures_of(const KeySpec& key) {
  switch (key.key) {
    case Key::Program:
    case Key::Preview:
      return {bitmap::bus_normal(key.source), bitmap::bus_red(key.source)};
    case Key::Pip:
      return {bitmap::pip_normal, bitmap::pip_lit};
    case Key::Key1:
      return {bitmap::key1_normal, bitmap::key1_lit};
    case Key::Key2:
      return {bitmap::key2_normal, bitmap::key2_lit};
    case Key::Background:
      return {bitmap::bkgd_normal, bitmap::bkgd_lit};
    case Key::OnAir:
      return {bitmap::on_air_normal, bitmap::on_air_lit};
    case Key::Mix:
      return {bitmap::mix_normal, bitmap::mix_lit};
    case Key::Dip:
      return {bitmap::dip_normal, bitmap::dip_lit};
    case Key::Wipe:
      return {bitmap::wipe_normal, bitmap::wipe_lit};
    case Key::Cut:
      return {bitmap::cut, bitmap::cut};
    case Key::Auto:
      return {bitmap::auto_normal, bitmap::auto_lit};
    case Key::Ftb:
      return {bitmap::ftb_normal, bitmap::ftb_lit};
    case Key::Setup:
    case Key::Names:
      return {bitmap::small_key, bitmap::small_key};
  }
  return {};
}

// lit_when picks between the key's two pictures. Example: with program_source 3, the program row
// captioned "3" shows its lit picture and every other program key its normal one. A preview key
// for the preview source shows red while transition_running is set and green otherwise. FTB always
// gets its normal picture here, because the page's blink timer draws FTB while it blinks.
int picture_for(const KeySpec& key, const SwitcherState& state) {
  const Pictures pictures = pictures_of(key);
  const auto lit_when = [&pictures](bool lit) { return lit ? pictures.lit : pictures.normal; };
  switch (key.key) {
    case Key::Program:
      return lit_when(state.program_source == key.source);
    case Key::Preview:
      // Green while no transition runs, red while one does.
      if (state.preview_source != key.source) return pictures.normal;
      return state.transition_running ? bitmap::bus_red(key.source) : bitmap::bus_green(key.source);
    case Key::Pip:
      return lit_when(state.lit_layer == SwitcherLayer::Pip);
    case Key::Key1:
      return lit_when(state.lit_layer == SwitcherLayer::Key1);
    case Key::Key2:
      return lit_when(state.lit_layer == SwitcherLayer::Key2);
    case Key::Background:
      return lit_when(state.background_flag != 0);
    case Key::OnAir:
      return lit_when(state.on_air_flag != 0);
    case Key::Mix:
      return lit_when(state.transition_type == TransitionType::Mix);
    case Key::Dip:
      return lit_when(state.transition_type == TransitionType::Dip);
    case Key::Wipe:
      return lit_when(state.transition_type == TransitionType::Wipe);
    case Key::Auto:
      return lit_when(state.transition_running != 0);
    case Key::Cut:
    case Key::Ftb:
    case Key::Setup:
    case Key::Names:
      return pictures.normal;
  }
  return pictures.normal;
}

// Only the two bus kinds can carry a tally. Unlike the preview picture, the preview tally does not
// depend on whether a transition runs.
Tally tally_for(const KeySpec& key, const SwitcherState& state) {
  if (key.key == Key::Program && state.program_source == key.source) return Tally::Program;
  if (key.key == Key::Preview && state.preview_source == key.source) return Tally::Preview;
  return Tally::None;
}

// Example: source 3 reads names[2], and MP1 reads the last entry, names[kCameraNameCount - 1]. MP1
// is checked before the range test, so it always gets that last entry whatever its number. Source
// 0 and any number above kCameras give an empty view.
std::u16string_view camera_name_for(const KeySpec& key, const CameraNames& names) {
  if (key.key != Key::Program && key.key != Key::Preview) return {};
  // Cameras 1 to 10 are bus sources 1 to 10; MP 1's name comes last.
  constexpr int kCameras = kCameraNameCount - 1;
  if (key.source == bus_source::kMp1) return names[kCameras];
  if (key.source < 1 || key.source > kCameras) return {};
  return names[key.source - 1u];
}

// The page routes each key through this: a key with a rule goes to the exchanges, while Auto,
// Setup and Names get nullopt and are handled by the page itself.
std::optional<switcher_bus::Press> rule_of(Key key) {
  using switcher_bus::Press;
  switch (key) {
    case Key::Program:
      return Press::Program;
    case Key::Preview:
      return Press::Preview;
    case Key::Pip:
      return Press::Pip;
    case Key::Key1:
      return Press::Key1;
    case Key::Key2:
      return Press::Key2;
    case Key::Background:
      return Press::Background;
    case Key::OnAir:
      return Press::OnAir;
    case Key::Mix:
      return Press::Mix;
    case Key::Dip:
      return Press::Dip;
    case Key::Wipe:
      return Press::Wipe;
    case Key::Cut:
      return Press::Cut;
    case Key::Ftb:
      return Press::FadeToBlack;
    case Key::Auto:
    case Key::Setup:
    case Key::Names:
      return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace vela::switcher_keys

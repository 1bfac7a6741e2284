#pragma once
// The switcher page's keys: control id, place, kind, bus source, caption,
// and the picture each shows for a given switcher record.
#include <QRect>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "switcher_bus_rules.h"
#include "switcher_state.h"

namespace vela::switcher_keys {

enum class Key { Program, Preview, Pip, Key1, Key2, Background, OnAir, Mix, Dip, Wipe, Cut, Auto, Ftb, Setup, Names };

struct KeySpec {
  int id;
  QRect place;
  Key key;
  std::uint8_t source;  // bus source number of a bus key
  const char* caption;
};

inline constexpr int kCutId = 1151;
inline constexpr int kAutoId = 1118;
inline constexpr int kFtbId = 1152;

// Every key of the page, in the order they are made.
std::span<const KeySpec> keys();

// A key's two pictures; keys that never light show the same one twice.
struct Pictures {
  int normal;
  int lit;
};
Pictures pictures_of(const KeySpec& key);

// The picture the record asks for (FTB: only whether it rests).
int picture_for(const KeySpec& key, const SwitcherState& state);

// Which bus a lit bus key says it is on, besides its colour: a program key
// lit for the program source, a preview key lit for the preview source
// (red or green); None for an unlit key and every other key.
enum class Tally { None, Program, Preview };
Tally tally_for(const KeySpec& key, const SwitcherState& state);

// The name a bus key shows under its number: sources 1 to 8 are cameras 1
// to 8, MP1 is "MP 1"; empty for every other key and a camera with no name.
std::u16string_view camera_name_for(const KeySpec& key, const CameraNames& names);

// The rule a key's press follows; nothing for Auto and the dialog keys.
std::optional<switcher_bus::Press> rule_of(Key key);

}  // namespace vela::switcher_keys

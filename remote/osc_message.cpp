/*
 * Builds a message's type tags, one per argument: i, f or s by variant position, or an other
 * argument's stored tag.
 */
#include "osc_message.h"

namespace vela {

std::string osc_type_tags(const OscMessage& message) {
  static constexpr char kTags[] = {'i', 'f', 's'};
  std::string tags;
  for (const OscArgument& argument : message.arguments) {
    const auto* other = std::get_if<OscOtherArgument>(&argument);
    tags += other != nullptr ? other->tag : kTags[argument.index()];
  }
  return tags;
}

}  // namespace vela

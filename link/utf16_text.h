#pragma once
// Names the devices keep as UTF-16 code units (camera names, window labels)
// written as UTF-8 text (snapshot files, the simulator's log) and read back,
// and the UTF-8 form of one code point.
#include <optional>
#include <string>
#include <string_view>

namespace vela {

// Appends the UTF-8 bytes of code point `code` (at most U+10FFFF).
void append_utf8(std::string& out, char32_t code);

// The text as UTF-8; a surrogate without its partner, which no UTF-8 text
// can hold, is written as U+FFFD.
std::string utf8_from_utf16(std::u16string_view text);

// The same code units with each lone surrogate made U+FFFD, so that
// utf16_from_utf8(utf8_from_utf16(text)) gives them back exactly.
std::u16string without_lone_surrogates(std::u16string_view text);

// The UTF-16 code units of UTF-8 text; nothing for bytes that are not UTF-8
// (a stray or missing continuation byte, an overlong form, a surrogate, a
// code point past U+10FFFF).
std::optional<std::u16string> utf16_from_utf8(std::string_view text);

}  // namespace vela

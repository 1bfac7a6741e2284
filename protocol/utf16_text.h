#pragma once
// Texts that travel as UTF-16 (window labels, camera names) written to and
// read from UTF-8 files.
#include <optional>
#include <string>
#include <string_view>

namespace vela {

// The UTF-8 form of UTF-16 text; a unit of half a pair, which no UTF-8 text
// can hold, becomes U+FFFD.
std::string utf8_from_utf16(std::u16string_view text);

// The UTF-16 form of UTF-8 text; nothing when the bytes are not UTF-8
// (a stray or missing continuation byte, an overlong form, a surrogate, or
// a code point above U+10FFFF).
std::optional<std::u16string> utf16_from_utf8(std::string_view text);

}  // namespace vela

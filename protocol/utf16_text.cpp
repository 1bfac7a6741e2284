/*
 * Converts between UTF-16 and UTF-8. utf8_from_utf16 joins surrogate pairs into code points and
 * replaces any lone half with U+FFFD, so it never fails. utf16_from_utf8 decodes one sequence at a
 * time and gives up on the whole text at the first invalid one. append_utf8 and append_utf16 each
 * encode a single code point.
 */
#include "utf16_text.h"

namespace vela {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool is_high_surrogate(char32_t unit) { return unit >= 0xD800 && unit < 0xDC00; }
bool is_low_surrogate(char32_t unit) { return unit >= 0xDC00 && unit < 0xE000; }

void append_utf8(std::string& out, char32_t code) {
  const auto byte = [&out](char32_t value) { out.push_back(static_cast<char>(value)); };
  if (code < 0x80) {
    byte(code);
  } else if (code < 0x800) {
    // Two bytes hold 11 bits: U+00E9 becomes 0xC3 0xA9.
    byte(0xC0 | (code >> 6));
    byte(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    byte(0xE0 | (code >> 12));
    byte(0x80 | ((code >> 6) & 0x3F));
    byte(0x80 | (code & 0x3F));
  } else {
    byte(0xF0 | (code >> 18));
    byte(0x80 | ((code >> 12) & 0x3F));
    byte(0x80 | ((code >> 6) & 0x3F));
    byte(0x80 | (code & 0x3F));
  }
}

void append_utf16(std::u16string& out, char32_t code) {
  if (code < 0x10000) {
    out.push_back(static_cast<char16_t>(code));
    return;
  }
  code -= 0x10000;
  // Example: U+1F600 minus 0x10000 is 0xF600, which gives 0xD83D and then 0xDE00.
  out.push_back(static_cast<char16_t>(0xD800 + (code >> 10)));
  out.push_back(static_cast<char16_t>(0xDC00 + (code & 0x3FF)));
}

}  // namespace

std::string utf8_from_utf16(std::u16string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char32_t unit = text[i];
    if (is_high_surrogate(unit) && i + 1 < text.size() && is_low_surrogate(text[i + 1])) {
      // Reverses append_utf16: 0xD83D 0xDE00 gives 0x10000 + (0x3D << 10) + 0x200 = U+1F600, and
      // the low unit is skipped.
      append_utf8(out, 0x10000 + ((unit - 0xD800) << 10) + (text[i + 1] - 0xDC00));
      ++i;
    } else if (is_high_surrogate(unit) || is_low_surrogate(unit)) {
      append_utf8(out, kReplacement);
    } else {
      append_utf8(out, unit);
    }
  }
  return out;
}

std::optional<std::u16string> utf16_from_utf8(std::string_view text) {
  std::u16string out;
  std::size_t at = 0;
  while (at < text.size()) {
    const auto lead = static_cast<unsigned char>(text[at]);
    // How many continuation bytes follow the lead byte.
    const int more = lead < 0x80                   ? 0
                     : lead >= 0xC0 && lead < 0xE0 ? 1
                     : lead >= 0xE0 && lead < 0xF0 ? 2
                     : lead >= 0xF0 && lead < 0xF8 ? 3
                                                   : -1;
    // A sequence cut short by the end of the text fails; for example, a lone 0xE2 at the end
    // leaves 1 byte where 3 are needed.
    if (more < 0 || text.size() - at <= static_cast<std::size_t>(more)) return std::nullopt;
    // The lowest code point each length may carry: below it is overlong.
    static constexpr char32_t kLowest[] = {0, 0x80, 0x800, 0x10000};
    static constexpr unsigned char kLeadBits[] = {0x7F, 0x1F, 0x0F, 0x07};
    char32_t code = lead & kLeadBits[more];
    for (int i = 1; i <= more; ++i) {
      const auto next = static_cast<unsigned char>(text[at + static_cast<std::size_t>(i)]);
      if ((next & 0xC0) != 0x80) return std::nullopt;
      code = (code << 6) | (next & 0x3F);
    }
    // Overlong forms fail here: 0xC0 0x80 decodes to 0, which is below the 0x80 that two bytes
    // must carry.
    if (code < kLowest[more] || code > 0x10FFFF || is_high_surrogate(code) || is_low_surrogate(code))
      return std::nullopt;
    append_utf16(out, code);
    at += static_cast<std::size_t>(more) + 1;
  }
  return out;
}

}  // namespace vela

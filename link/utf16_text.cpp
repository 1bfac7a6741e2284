/*
 * Converts text between UTF-16 code units and UTF-8 bytes in both directions. Both utf8_from_utf16
 * and without_lone_surrogates read their input through next_code_point, which joins surrogate
 * pairs and turns a lone surrogate into U+FFFD, so both treat broken text the same way.
 * utf16_from_utf8 checks each sequence as it decodes and gives up on the first bad one.
 */
#include "utf16_text.h"

namespace vela {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool is_high_surrogate(char32_t unit) { return unit >= 0xD800 && unit < 0xDC00; }
bool is_low_surrogate(char32_t unit) { return unit >= 0xDC00 && unit < 0xE000; }

// The code point that starts at `at`, stepping past it; a lone surrogate
// counts as U+FFFD.
char32_t next_code_point(std::u16string_view text, std::size_t& at) {
  const char32_t unit = text[at++];
  // The low half is read only while at < size, so a high surrogate at the very end counts as lone.
  // Example: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
  if (is_high_surrogate(unit) && at < text.size() && is_low_surrogate(text[at]))
    return 0x10000 + ((unit - 0xD800) << 10) + (text[at++] - 0xDC00);
  return is_high_surrogate(unit) || is_low_surrogate(unit) ? kReplacement : unit;
}

void append_utf16(std::u16string& out, char32_t code) {
  if (code < 0x10000) {
    out.push_back(static_cast<char16_t>(code));
  } else {
    // Example U+1F600: 0xF600 >> 10 = 0x3D gives D83D, and 0xF600 & 0x3FF = 0x200 gives DE00.
    out.push_back(static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10)));
    out.push_back(static_cast<char16_t>(0xDC00 + ((code - 0x10000) & 0x3FF)));
  }
}

}  // namespace

void append_utf8(std::string& out, char32_t code) {
  if (code < 0x80) {
    out.push_back(static_cast<char>(code));
  } else if (code < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (code >> 6)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  } else if (code < 0x10000) {
    // Example U+20AC: 0x20AC >> 12 = 2 gives E2, (0x20AC >> 6) & 0x3F = 0x02 gives 82, and 0x20AC
    // & 0x3F = 0x2C gives AC.
    out.push_back(static_cast<char>(0xE0 | (code >> 12)));
    out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (code >> 18)));
    out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  }
}

std::string utf8_from_utf16(std::u16string_view text) {
  std::string out;
  for (std::size_t at = 0; at < text.size();) append_utf8(out, next_code_point(text, at));
  return out;
}

std::u16string without_lone_surrogates(std::u16string_view text) {
  std::u16string out;
  for (std::size_t at = 0; at < text.size();) append_utf16(out, next_code_point(text, at));
  return out;
}

std::optional<std::u16string> utf16_from_utf8(std::string_view text) {
  std::u16string out;
  for (std::size_t at = 0; at < text.size();) {
    const auto lead = static_cast<unsigned char>(text[at++]);
    int more = 0;
    char32_t code = 0;
    char32_t least = 0;
    if (lead < 0x80) {
      code = lead;
    } else if (lead >= 0xC2 && lead < 0xE0) {
      more = 1, code = lead & 0x1F, least = 0x80;
    } else if (lead >= 0xE0 && lead < 0xF0) {
      more = 2, code = lead & 0x0F, least = 0x800;
    } else if (lead >= 0xF0 && lead < 0xF5) {
      more = 3, code = lead & 0x07, least = 0x10000;
    } else {
      return std::nullopt;
    }
    for (int i = 0; i < more; ++i) {
      // A sequence cut off at the end of the text fails the whole conversion.
      if (at >= text.size()) return std::nullopt;
      const auto next = static_cast<unsigned char>(text[at++]);
      if ((next & 0xC0) != 0x80) return std::nullopt;
      code = (code << 6) | (next & 0x3F);
    }
    // least catches overlong three- and four-byte forms. For example, E0 80 80 decodes to 0, which
    // is below 0x800. Encoded surrogates such as ED A0 80 are refused here too.
    if (code < least || code > 0x10FFFF || is_high_surrogate(code) || is_low_surrogate(code)) return std::nullopt;
    append_utf16(out, code);
  }
  return out;
}

}  // namespace vela

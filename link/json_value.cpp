/*
 * Parses JSON text into a JsonValue tree by recursive descent. JsonReader walks one string_view
 * with a single byte cursor, m_at, and each read method advances it past what it consumed. The
 * first failure is recorded together with the byte offset where it happened. parse_json runs one
 * reader per call and copies that message out only on failure. Objects keep names and items as
 * parallel vectors in text order, so duplicate names are all kept and member finds the first of
 * them.
 */
#include "json_value.h"

#include <cmath>
#include <cstdlib>

#include "utf16_text.h"

namespace vela {
namespace {

// Files nest a few levels deep; a deeper text is refused before it can
// exhaust the stack.
constexpr int kMaxDepth = 32;

class JsonReader {
 public:
  explicit JsonReader(std::string_view text) : m_text(text) {}

  std::optional<JsonValue> read_document() {
    JsonValue value;
    if (!read_value(value, 0)) return std::nullopt;
    skip_space();
    // Only whitespace may follow the value: "1 2" fails here with "text after the value at byte
    // 2".
    if (m_at != m_text.size()) return fail("text after the value");
    return value;
  }

  const std::string& error() const { return m_error; }

 private:
  std::nullopt_t fail(const std::string& what) {
    if (m_error.empty()) m_error = what + " at byte " + std::to_string(m_at);
    return std::nullopt;
  }
  bool failed(const std::string& what) {
    fail(what);
    return false;
  }

  void skip_space() {
    while (m_at < m_text.size() && (m_text[m_at] == ' ' || m_text[m_at] == '\t' || m_text[m_at] == '\n' ||
                                    m_text[m_at] == '\r'))
      ++m_at;
  }
  bool take(char c) {
    skip_space();
    if (m_at < m_text.size() && m_text[m_at] == c) {
      ++m_at;
      return true;
    }
    return false;
  }
  bool take_word(std::string_view word) {
    if (m_text.substr(m_at, word.size()) != word) return false;
    m_at += word.size();
    return true;
  }

  bool read_value(JsonValue& out, int depth) {
    // The top value is at depth 0 and each container adds one, so 33 nested empty arrays are read
    // and a 34th nested array is refused.
    if (depth > kMaxDepth) return failed("nested too deeply");
    skip_space();
    if (m_at >= m_text.size()) return failed("value expected");
    const char c = m_text[m_at];
    if (c == '{') return read_object(out, depth);
    if (c == '[') return read_array(out, depth);
    if (c == '"') {
      out.kind = JsonValue::Kind::String;
      return read_string(out.text);
    }
    // The boolean comes from the first character, which was read before take_word. take_word skips
    // no whitespace and needs only the prefix, so "trueX" reads true here and then fails in
    // read_document.
    if (take_word("true") || take_word("false")) {
      out.kind = JsonValue::Kind::Bool;
      out.boolean = c == 't';
      return true;
    }
    if (take_word("null")) {
      out.kind = JsonValue::Kind::Null;
      return true;
    }
    return read_number(out);
  }

  bool read_object(JsonValue& out, int depth) {
    out.kind = JsonValue::Kind::Object;
    ++m_at;
    // take skips whitespace, so "{ }" is an empty object. A trailing comma, as in {"a":1,}, fails
    // with "member name expected".
    if (take('}')) return true;
    do {
      skip_space();
      std::string name;
      if (m_at >= m_text.size() || m_text[m_at] != '"') return failed("member name expected");
      if (!read_string(name)) return false;
      if (!take(':')) return failed("':' expected");
      JsonValue value;
      if (!read_value(value, depth + 1)) return false;
      out.names.push_back(std::move(name));
      out.items.push_back(std::move(value));
    } while (take(','));
    return take('}') || failed("',' or '}' expected");
  }

  bool read_array(JsonValue& out, int depth) {
    out.kind = JsonValue::Kind::Array;
    ++m_at;
    if (take(']')) return true;
    do {
      JsonValue value;
      if (!read_value(value, depth + 1)) return false;
      out.items.push_back(std::move(value));
    } while (take(','));
    return take(']') || failed("',' or ']' expected");
  }

  // Four hex digits of a \u escape.
  bool read_hex4(unsigned& code) {
    if (m_at + 4 > m_text.size()) return failed("short \\u escape");
    code = 0;
    for (int i = 0; i < 4; ++i) {
      const char h = m_text[m_at++];
      const int digit = h >= '0' && h <= '9'   ? h - '0'
                        : h >= 'a' && h <= 'f' ? h - 'a' + 10
                        : h >= 'A' && h <= 'F' ? h - 'A' + 10
                                               : -1;
      if (digit < 0) return failed("bad \\u escape");
      code = code * 16 + static_cast<unsigned>(digit);
    }
    return true;
  }

  bool read_escape(std::string& out) {
    if (m_at >= m_text.size()) return failed("unfinished escape");
    const char e = m_text[m_at++];
    switch (e) {
      case '"': out.push_back('"'); return true;
      case '\\': out.push_back('\\'); return true;
      case '/': out.push_back('/'); return true;
      case 'b': out.push_back('\b'); return true;
      case 'f': out.push_back('\f'); return true;
      case 'n': out.push_back('\n'); return true;
      case 'r': out.push_back('\r'); return true;
      case 't': out.push_back('\t'); return true;
      case 'u': break;
      default: return failed("bad escape");
    }
    unsigned code = 0;
    if (!read_hex4(code)) return false;
    if (code >= 0xD800 && code < 0xDC00) {
      unsigned low = 0;
      if (!take_word("\\u") || !read_hex4(low) || low < 0xDC00 || low >= 0xE000)
        return failed("unpaired surrogate");
      code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
    } else if (code >= 0xDC00 && code < 0xE000) {
      return failed("unpaired surrogate");
    }
    append_utf8(out, code);
    return true;
  }

  bool read_string(std::string& out) {
    ++m_at;  // the opening quote
    while (m_at < m_text.size()) {
      const char c = m_text[m_at++];
      if (c == '"') return true;
      // Only raw bytes below 0x20 are refused; bytes of 0x80 and above are copied as they are.
      if (static_cast<unsigned char>(c) < 0x20) return failed("control character in a string");
      if (c != '\\') {
        out.push_back(c);
      } else if (!read_escape(out)) {
        return false;
      }
    }
    return failed("unfinished string");
  }

  bool read_number(JsonValue& out) {
    const std::size_t start = m_at;
    const auto digits = [&] {
      const std::size_t from = m_at;
      while (m_at < m_text.size() && m_text[m_at] >= '0' && m_text[m_at] <= '9') ++m_at;
      return m_at > from;
    };
    // Follows the JSON grammar: an optional minus, then a single 0 or a run of digits. So "01"
    // reads 0 and then fails at byte 1 as text after the value. "+1" and a lone "-" rewind to the
    // start and report "value expected" there.
    if (m_at < m_text.size() && m_text[m_at] == '-') ++m_at;
    if (m_at < m_text.size() && m_text[m_at] == '0') {
      ++m_at;
    } else if (!digits()) {
      m_at = start;
      return failed("value expected");
    }
    if (m_at < m_text.size() && m_text[m_at] == '.' && (++m_at, !digits())) return failed("digits expected");
    if (m_at < m_text.size() && (m_text[m_at] == 'e' || m_text[m_at] == 'E')) {
      ++m_at;
      if (m_at < m_text.size() && (m_text[m_at] == '+' || m_text[m_at] == '-')) ++m_at;
      if (!digits()) return failed("digits expected");
    }
    out.kind = JsonValue::Kind::Number;
    // The copy gives strtod a terminated string. The grammar above has already bounded the text,
    // so strtod consumes all of it, and an out-of-range value such as 1e999 becomes HUGE_VAL.
    out.number = std::strtod(std::string(m_text.substr(start, m_at - start)).c_str(), nullptr);
    return true;
  }

  std::string_view m_text;
  std::size_t m_at = 0;
  std::string m_error;
};

}  // namespace

const JsonValue* JsonValue::member(std::string_view name) const {
  if (kind != Kind::Object) return nullptr;
  for (std::size_t i = 0; i < names.size(); ++i)
    if (names[i] == name) return &items[i];
  return nullptr;
}

std::optional<long> JsonValue::whole_number(long low, long high) const {
  // The floor comparison rejects fractions and NaN, since NaN never equals itself. Infinity passes
  // it but fails the range test. For example, 3.0 in [0, 10] gives 3, while 2.5 gives nullopt.
  if (kind != Kind::Number || std::floor(number) != number) return std::nullopt;
  if (number < static_cast<double>(low) || number > static_cast<double>(high)) return std::nullopt;
  return static_cast<long>(number);
}

std::optional<JsonValue> parse_json(std::string_view text, std::string* error) {
  JsonReader reader(text);
  auto value = reader.read_document();
  // On success the caller's error string is left untouched.
  if (!value && error) *error = reader.error();
  return value;
}

}  // namespace vela

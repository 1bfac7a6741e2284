#pragma once
// A process-wide way for texts meant for people to leave the link: one
// handler that whoever shows them installs, or a fallback without one.
#include <functional>
#include <string>
#include <utility>

namespace vela {

using TextHandler = std::function<void(const std::string& text)>;

class TextChannel {
 public:
  explicit TextChannel(void (*fallback)(const std::string& text)) : fallback_(fallback) {}

  void deliver(const std::string& text) const {
    if (handler_) {
      handler_(text);
    } else {
      fallback_(text);
    }
  }
  // Returns the handler replaced.
  TextHandler replace(TextHandler handler) { return std::exchange(handler_, std::move(handler)); }

 private:
  void (*fallback_)(const std::string& text);
  TextHandler handler_;
};

}  // namespace vela

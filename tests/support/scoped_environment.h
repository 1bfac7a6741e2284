#pragma once
// An environment variable set (or unset) for as long as the object lives,
// then put back as it was, set or unset, so that a test's folders never leak
// into the next test.
#include <cstdlib>
#include <optional>
#include <string>

namespace vela::test {

class ScopedEnvironment {
 public:
  // `value` nothing: the variable is unset while the object lives.
  ScopedEnvironment(std::string name, const std::optional<std::string>& value) : name_(std::move(name)) {
    if (const char* before = std::getenv(name_.c_str())) before_ = before;
    set(value);
  }
  ~ScopedEnvironment() { set(before_); }
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

  void set(const std::optional<std::string>& value) const {
    if (value) {
      ::setenv(name_.c_str(), value->c_str(), 1);
    } else {
      ::unsetenv(name_.c_str());
    }
  }

 private:
  std::string name_;
  std::optional<std::string> before_;
};

}  // namespace vela::test

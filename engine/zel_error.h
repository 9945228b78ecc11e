#pragma once
// The exception that carries one message for the user, in the engine's own words.
#include <stdexcept>
#include <string>

namespace zel {

class EZELError : public std::runtime_error {
public:
  explicit EZELError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace zel

#pragma once

#include <stdexcept>

namespace engine {

/// Why the game cannot start: a bad option, a data directory in use or unwritable, an unreadable store. Its
/// text is one line for stderr, written for a player, and nothing has been changed on disk when it is thrown.
class StartupError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace engine

#pragma once

#include <stdexcept>
#include <string>

namespace engine {

/// Why the game cannot start: a bad option, a data directory in use or unwritable, an unreadable store. Its
/// text is one line for stderr, written for a player, and nothing has been changed on disk when it is thrown.
class StartupError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Tells the player why the game cannot start: "program: text" on stderr, and, when the game runs on a screen a
/// person sees, the same in a message box called `title`, which it waits for the player to close.
void TellStartupError(const std::string& program, const std::string& title, const std::string& text);

}  // namespace engine

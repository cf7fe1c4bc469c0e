#include "engine/app/StartupError.h"

#include <SDL2/SDL_messagebox.h>

#include <csignal>
#include <cstdlib>
#include <iostream>
#include <string_view>

namespace engine {

void TellStartupError(const std::string& program, const std::string& title, const std::string& text) {
    std::cerr << program << ": " << text << '\n';
    // A game started from the desktop's menu has no terminal to read: the player gets a box on the screen too,
    // and the game waits for him to close it. A run with no screen to see (a test, a server) has stderr alone.
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (driver && (std::string_view(driver) == "offscreen" || std::string_view(driver) == "dummy")) return;
    const std::string message = "The game cannot start: " + text + ".";
    // Nothing is left to end cleanly, so a request to end (the desktop logging out) ends the process at once
    // instead of waiting behind the box.
    for (const int number : {SIGTERM, SIGINT}) std::signal(number, SIG_DFL);
    // Without a display the box cannot open, and the line on stderr is all there is.
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), message.c_str(), nullptr);
}

}  // namespace engine

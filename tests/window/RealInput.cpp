/*
 * Turns pointer and key calls into xdotool processes, each finished before the call returns, so
 * events are sent in call order and a press lasts until its release call.
 */
#include "window/RealInput.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cmath>
#include <stdexcept>

extern char** environ;

void RealInput::Xdo(const std::vector<std::string>& arguments) {
    std::vector<std::string> words = {"xdotool"};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    // The pointers lead into the strings of `words`, which must therefore be complete before this
    // loop and outlive the spawn.
    for (auto& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    pid_t child = 0;
    if (posix_spawnp(&child, "xdotool", nullptr, nullptr, argv.data(), environ) != 0) {
        throw std::runtime_error("xdotool cannot be started");
    }
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::string line;
        for (const auto& word : words) line += word + " ";
        throw std::runtime_error("failed: " + line);
    }
}

void RealInput::MoveTo(engine::Vec2 at) {
    const int x = origin.x + int(std::lround(at.x));
    // X counts rows downwards: with origin.y 100 and height 720, at.y 700 gives 120.
    const int y = origin.y + height - int(std::lround(at.y));
    Xdo({"mousemove", std::to_string(x), std::to_string(y)});
}

void RealInput::ButtonDown() {
    Xdo({"mousedown", "1"});
}

void RealInput::ButtonUp() {
    Xdo({"mouseup", "1"});
}

void RealInput::Wheel(bool up) {
    // X reports wheel notches as presses of buttons 4 (up) and 5 (down).
    Xdo({"click", up ? "4" : "5"});
}

void RealInput::KeyDown(const std::string& key) {
    Xdo({"keydown", key});
}

void RealInput::KeyUp(const std::string& key) {
    Xdo({"keyup", key});
}

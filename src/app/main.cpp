/*
 * Hands the arguments to RunGame and returns its exit code.
 */
#include <span>

#include "app/GameApp.h"

int main(int argc, char** argv) {
    return RunGame(std::span<const char* const>(argv, std::size_t(argc)));
}

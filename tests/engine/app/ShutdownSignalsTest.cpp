#include "engine/app/ShutdownSignals.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <csignal>

// Each test runs in a process of its own, so each starts with no request.

TEST(ShutdownSignals, TerminateOnlyRaisesTheFlag) {
    engine::InstallShutdownSignals();
    EXPECT_FALSE(engine::ShutdownRequested());
    raise(SIGTERM);
    EXPECT_TRUE(engine::ShutdownRequested());
    EXPECT_EQ(engine::ShutdownSignal(), SIGTERM);
}

TEST(ShutdownSignals, InterruptIsHeardAfterSdlStarts) {
    engine::InstallShutdownSignals();
    ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS | SDL_INIT_VIDEO), 0) << SDL_GetError();
    raise(SIGINT);
    EXPECT_TRUE(engine::ShutdownRequested());
    EXPECT_EQ(engine::ShutdownSignal(), SIGINT);
    SDL_Quit();
}

TEST(ShutdownSignals, ARequestFromTheGameNamesNoSignal) {
    engine::RequestShutdown();
    EXPECT_TRUE(engine::ShutdownRequested());
    EXPECT_EQ(engine::ShutdownSignal(), 0);
}

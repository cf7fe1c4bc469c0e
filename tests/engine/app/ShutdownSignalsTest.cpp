#include "engine/app/ShutdownSignals.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <csignal>

#include "support/FreshProcess.h"

// A request lasts as long as its process, so each test makes its own in a process that starts with none.

TEST(ShutdownSignals, TerminateOnlyRaisesTheFlag) {
    InAFreshProcess([] {
        engine::InstallShutdownSignals();
        EXPECT_FALSE(engine::ShutdownRequested());
        raise(SIGTERM);
        EXPECT_TRUE(engine::ShutdownRequested());
        EXPECT_EQ(engine::ShutdownSignal(), SIGTERM);
    });
}

TEST(ShutdownSignals, InterruptIsHeardAfterSdlStarts) {
    InAFreshProcess([] {
        engine::InstallShutdownSignals();
        ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS | SDL_INIT_VIDEO), 0) << SDL_GetError();
        raise(SIGINT);
        EXPECT_TRUE(engine::ShutdownRequested());
        EXPECT_EQ(engine::ShutdownSignal(), SIGINT);
        SDL_Quit();
    });
}

TEST(ShutdownSignals, ARequestFromTheGameNamesNoSignal) {
    InAFreshProcess([] {
        engine::RequestShutdown();
        EXPECT_TRUE(engine::ShutdownRequested());
        EXPECT_EQ(engine::ShutdownSignal(), 0);
    });
}

#pragma once

#include "core/CoreFixture.h"
#include "framework/RegisterFrameworkTypes.h"

/// The core test runtime with the framework's types registered too.
class FrameworkTest : public CoreTest {
protected:
    FrameworkTest() { RegisterFrameworkTypes(); }
};

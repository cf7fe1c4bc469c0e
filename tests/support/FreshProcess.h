#pragma once

#include <functional>

/// Runs `body` in a process of its own, which starts the current test afresh, for a test of what a process
/// keeps once it is set: a shutdown request, SDL's video driver. The test fails when `body` fails there, with
/// the failures it met.
void InAFreshProcess(const std::function<void()>& body);

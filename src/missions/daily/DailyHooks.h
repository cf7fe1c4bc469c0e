#pragma once

#include <cstdint>

/// Hands the menus the run's login-reward cycle and festival clock: whether the daily dialog is due, and which
/// festival runs.
void InstallDailyHooks();

/// The host's answer with the server time: steps the cycle and, a second later, offers the dialog on the main
/// screen once the first-play tutorial is done. The host-message receiver calls it.
void OnServerTime(std::int64_t seconds);

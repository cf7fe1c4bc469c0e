#pragma once

/// Hands the menus and the host-message receiver the run's login-reward cycle and festival clock: whether the
/// daily dialog is due, which festival runs, and the cycle that the server's time steps.
void InstallDailyHooks();

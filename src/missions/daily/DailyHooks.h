#pragma once

/// Starts the game's login-reward cycle and festival clock afresh, and hands them to the menus and the host-message
/// receiver: whether the daily dialog is due, which festival runs, and the cycle that the server's time steps.
void InstallDailyHooks();

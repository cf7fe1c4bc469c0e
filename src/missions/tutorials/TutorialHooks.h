#pragma once

/// Lets the screens and the host's messages start and ask after tutorial steps by class name.
void InstallTutorialHooks();

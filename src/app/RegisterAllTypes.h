#pragma once

/// Makes every class of the engine and the game known by name. Called once, before any scene loads.
void RegisterAllTypes();

#pragma once

/// Registers the weapon screens, the power-up shop, the recommendation dialog and their parts.
void RegisterWeaponScreenTypes();

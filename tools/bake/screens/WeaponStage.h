#pragma once

#include <filesystem>

/// Writes the weapon preview's show stage, "weapon_camera/Scene_WeaponShow", below the output folder.
void BakeWeaponStage(const std::filesystem::path& out);

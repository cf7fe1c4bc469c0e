#pragma once

#include <filesystem>

namespace bake {
class IconAtlas;
}

/// The dialogs' and the festival screen's art: the offer packs, the mission and weapon-shop pictures that the
/// guide tips name, the festivals' pictures, and the currency pictures of the item table.
void AddItemPictures(bake::IconAtlas& items);
/// Writes the atlases "UI/2_all_02" and "UI/worldcup" below `output`.
void SaveFestivalAtlases(const std::filesystem::path& output);

#pragma once

#include <string>
#include <vector>

#include "bake/kit/model/Model.h"
#include "bake/kit/paint/Image.h"

// The player's guns. A gun is built with its grip at the origin, the barrel along +z and its top up; the
// hands hold it there. Roduza rifles carry four mounts ("muzzle", "body", "scope", "magazine") that the
// upgrade parts are put on; assault rifles and pistols are whole.
namespace weapons {

enum class GunClass { Roduza, Assault, Pistol };

struct Gun {
    std::string name;
    bake::Model model;
    /// Pictures written beside the model, by file name.
    std::vector<std::pair<std::string, bake::Image>> textures;
};

/// Every gun body by its model id, the packaged defaults of each class among them.
std::vector<Gun> MakeGuns();
/// The upgrade parts of the roduza rifles, each built on its mount's origin.
std::vector<Gun> MakeGunParts();
/// Where the left hand holds a gun of this class, in the gun's frame.
bake::Vec3 ForeEnd(GunClass kind);

}  // namespace weapons

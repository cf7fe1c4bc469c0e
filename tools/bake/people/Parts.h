#pragma once

#include <functional>
#include <string>
#include <vector>

#include "bake/kit/model/Model.h"
#include "bake/kit/paint/Image.h"
#include "bake/people/Figure.h"

namespace people {

/// One model under "Character/": a piece of a person, or a prop that a person holds or wears.
struct Part {
    std::string name;
    bake::Model model;
    /// Written beside the model as `name`.png, the material's texture.
    bake::Image texture;
};

/// How a part's cloth is printed. Faces painted with `Cloth` show it, multiplied by their colour; faces
/// painted with `Plain` show their colour alone; labels sit in a strip along the bottom.
enum class Print { Plain, Fabric, Denim, Camo, Stripes, Knit, Skin, Leather, Straw };

struct PartPainter {
    MeshBuilder& b;
    /// Faces show the cloth print under this colour.
    PartPainter& Cloth(Color color);
    /// Faces show this colour alone.
    PartPainter& Plain(Color color);
};

/// Where the label strip is: texture coordinates (x, y, w, h) of each of its two cells, left and right.
glm::vec4 LabelCell(int cell);

/// Makes the picture of a part: its print above, and up to two labels (text, colour, ground) below.
struct Label {
    std::string text;
    Color ink;
    Color ground;
};
bake::Image PaintPartTexture(Print print, Color tint, const std::vector<Label>& labels = {});

/// A skinned part: the figure's skeleton under a root named `name`, and one mesh built by `build`.
Part MakeSkinnedPart(const std::string& name, Print print, const std::function<void(PartPainter&)>& build,
                     const std::vector<Label>& labels = {}, Color tint = {});

/// The 88 body, clothing, hair and beard parts that the looks of the people are put together from.
std::vector<Part> MakeOutfitParts();
/// What people hold in the hand or wear on the head, by the names that missions give ("clothing_" first).
std::vector<Part> MakeProps();
/// The Easter egg items: one big painted egg ("easter_egg"), and a basket whose eggs are the node "eggs".
std::vector<Part> MakeEasterEggs();

}  // namespace people

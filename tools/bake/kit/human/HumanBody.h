#pragma once

#include "bake/kit/human/HumanSkeleton.h"
#include "bake/kit/model/MeshBuilder.h"

namespace bake {

/// The colours of a plain figure. Clothing and props are added on top by whoever dresses it.
struct HumanLook {
    Color skin = Color::Hex(0xD9A47E);
    Color shirt = Color::Hex(0x3F6E9E);
    Color trousers = Color::Hex(0x45464F);
    Color belt = Color::Hex(0x221C18);
    Color shoes = Color::Hex(0x2E231D);
    Color soles = Color::Hex(0x171311);
    Color hair = Color::Hex(0x3B2A1E);
    Color brows = Color::Hex(0x2A1E16);
    Color eyeWhite = Color::Hex(0xEEEAE4);
    Color iris = Color::Hex(0x2B2724);
    Color lips = Color::Hex(0xA8685A);
};

// Each part paints its faces to its bones, under the builder's current material.
void AddHumanHead(MeshBuilder& builder, const Skeleton& skeleton, const HumanBuild& build, const HumanLook& look);
/// The hair on its own, so that a hat can replace it.
void AddHumanHair(MeshBuilder& builder, const Skeleton& skeleton, const HumanBuild& build, Color color);
void AddHumanTorso(MeshBuilder& builder, const Skeleton& skeleton, const HumanBuild& build, const HumanLook& look);
/// One side, 'L' or 'R': sleeve, hand.
void AddHumanArm(MeshBuilder& builder, const Skeleton& skeleton, const HumanBuild& build, const HumanLook& look,
                 char side);
/// One side: trouser leg, shoe.
void AddHumanLeg(MeshBuilder& builder, const Skeleton& skeleton, const HumanBuild& build, const HumanLook& look,
                 char side);

/// The whole figure as one mesh, with its joints blended.
Mesh MakeHumanBody(const Skeleton& skeleton, const HumanBuild& build, const HumanLook& look, int material = 0);

}  // namespace bake

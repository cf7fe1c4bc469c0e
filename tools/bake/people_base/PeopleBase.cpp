// Bakes the plain human figure that people are dressed on: one skeleton, the body, a walk and an idle.

#include <cstdio>
#include <exception>

#include "bake/kit/human/HumanModel.h"
#include "bake/kit/model/GlbWriter.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <content folder> <output folder>\n", argv[0]);
        return 2;
    }
    try {
        const std::filesystem::path out = argv[2];
        const bake::HumanModel man = bake::MakeHumanModel("man_base");
        bake::SaveGlb(man.model, out / "people/man_base.glb");
    } catch (const std::exception& error) {
        std::fprintf(stderr, "people_base: %s\n", error.what());
        return 1;
    }
    return 0;
}

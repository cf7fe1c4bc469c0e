/*
 * Checks a baker's arguments, runs its work on the folders they name and reports the outcome as
 * exit code 0, 1 or 2.
 */
#include "bake/kit/Main.h"

#include <cstdio>
#include <exception>

namespace bake {

int RunBaker(int argc, char** argv, const char* name, bool drawsPictures,
             const std::function<void(const BakerFolders&)>& work) {
    // argc counts the program name, so two folders make 3. A count of 4 passes only with
    // drawsPictures, so argv[3] needs no further check below.
    if (argc != 3 && !(drawsPictures && argc == 4)) {
        std::fprintf(stderr, "usage: %s <content folder> <output folder>%s\n", argv[0],
                     drawsPictures ? " [picture folder]" : "");
        return 2;
    }
    try {
        BakerFolders folders{argv[1], argv[2], std::nullopt};
        if (argc == 4) folders.pictures = argv[3];
        work(folders);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s: %s\n", name, error.what());
        return 1;
    }
    return 0;
}

}  // namespace bake

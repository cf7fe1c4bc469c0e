// Expands the mission descriptions of content/missions.
//
//     bake_missions <content> <output>    writes the path templates, and stops when the mission and spawn
//                                         tables of content/tables are not what the descriptions make
//     bake_missions --write <content>     writes those two tables from the descriptions
//     bake_missions --points <content>    lists every point of the city that a description may name, with
//                                         its position (and a roof's outlook), for writing descriptions
//     bake_missions --counts <content>    prints how often outfits, toughness, props, rules, warnings and
//                                         the like occur in the tables, where that differs from the counts
//                                         the campaign is written towards
#include "bake/city/Plan.h"
#include "bake/missions/campaign/Campaign.h"
#include "bake/missions/campaign/Tallies.h"

#include <fmt/format.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

namespace {

std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteText(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out << text;
    if (!out) throw std::runtime_error(fmt::format("cannot write {}", path.string()));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: bake_missions <content> <output> | bake_missions --write|--points|--counts <content>\n";
        return 2;
    }
    try {
        if (std::string(argv[1]) == "--points") {
            for (const auto& block : city::LoadCity(std::filesystem::path(argv[2]) / "city/city.json").blocks)
                for (const auto& point : block.points)
                    std::cout << fmt::format("{}.{} {:.2f} {:.2f} {:.2f} {:.0f}\n", block.name, point.name,
                                             point.position.x, point.position.y, point.position.z, point.yaw);
            return 0;
        }
        const bool write = std::string(argv[1]) == "--write";
        const bool counts = std::string(argv[1]) == "--counts";
        const std::filesystem::path content = write || counts ? argv[2] : argv[1];
        const campaign::World world = campaign::LoadWorld(content);
        const campaign::Campaign baked = campaign::BakeFolder(content / "missions", world);
        if (counts) {
            std::cout << campaign::TallyReport(baked);
            return 0;
        }
        const std::pair<std::string, std::string> tables[] = {{"MissionInfo.csv", campaign::MissionTableCsv(baked)},
                                                              {"SpawnInfo.csv", campaign::SpawnTableCsv(baked)}};
        if (write) {
            for (const auto& [name, text] : tables) WriteText(content / "tables" / name, text);
            return 0;
        }
        for (const auto& [name, text] : tables)
            if (ReadText(content / "tables" / name) != text) {
                std::cerr << fmt::format(
                    "tables/{} is not what the mission descriptions make; "
                    "write it with `bake_missions --write <content>`\n",
                    name);
                return 1;
            }
        const std::filesystem::path out = argv[2];
        for (const auto& path : baked.paths)
            WriteText(out / "items/PathOperators" / (path.name + ".json"), campaign::PathTemplateJson(path));
        return 0;
    } catch (const std::exception& error) {
        std::cerr << error.what() << "\n";
        return 1;
    }
}

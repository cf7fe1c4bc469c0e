#include "engine/scene/Resources.h"

#include <malloc.h>

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <vector>

#include "engine/base/Background.h"
#include "engine/base/Log.h"

namespace engine {
namespace {

struct LoaderEntry {
    std::vector<std::string> extensions;
    Resources::Loader load;
};

struct State {
    std::recursive_mutex mutex;
    std::filesystem::path root;
    std::multimap<std::type_index, LoaderEntry> loaders;
    struct Entry {
        std::shared_ptr<void> asset;
        /// Read from a file, so that it can be read again when it has been let go.
        bool fromFile = false;
        /// The round it was last asked for in.
        int round = 0;
    };
    std::map<std::pair<std::type_index, std::string>, Entry> cache;
    int round = 0;
    struct ReaderEntry {
        std::type_index type;
        std::string extension;
        Resources::Reader read;
    };
    std::vector<ReaderEntry> readers;
    std::vector<std::function<void()>> newRoundHandlers;
    /// Files being read or read ahead, until their loader takes them.
    std::map<std::filesystem::path, std::shared_future<std::shared_ptr<void>>> readAhead;
};

State& Get() {
    static State state;
    return state;
}

}  // namespace

void Resources::SetRoot(std::filesystem::path folder) {
    const std::lock_guard lock(Get().mutex);
    Get().root = std::move(folder);
    Get().cache.clear();
    Get().readAhead.clear();
}

const std::filesystem::path& Resources::Root() {
    return Get().root;
}

void Resources::AddLoader(std::type_index type, std::vector<std::string> extensions, Loader loader) {
    const std::lock_guard lock(Get().mutex);
    Get().loaders.emplace(type, LoaderEntry{std::move(extensions), std::move(loader)});
}

void Resources::AddReader(std::type_index type, std::string extension, Reader reader) {
    const std::lock_guard lock(Get().mutex);
    Get().readers.push_back({type, std::move(extension), std::move(reader)});
}

void Resources::ReadAhead(std::type_index type, std::string_view path) {
    State& state = Get();
    const std::lock_guard lock(state.mutex);
    if (path.empty() || path.find("..") != std::string_view::npos || path.starts_with('/')) return;
    if (state.cache.contains({type, std::string(path)})) return;
    const auto file = FindFile(type, path);
    if (!file) return;
    for (const State::ReaderEntry& reader : state.readers) {
        if (file->extension() != reader.extension) continue;
        // The asset the reader's own loader makes from the file may be in already, for another type's load.
        if (state.cache.contains({reader.type, std::string(path.substr(0, path.find('#')))})) return;
        if (state.readAhead.contains(*file)) return;
        state.readAhead[*file] = InBackground([read = reader.read, at = *file] { return read(at); }).share();
        return;
    }
}

std::shared_ptr<void> Resources::TakeReadAhead(const std::filesystem::path& file) {
    State& state = Get();
    std::shared_future<std::shared_ptr<void>> reading;
    {
        const std::lock_guard lock(state.mutex);
        const auto found = state.readAhead.find(file);
        if (found == state.readAhead.end()) return nullptr;
        reading = std::move(found->second);
        state.readAhead.erase(found);
    }
    try {
        return reading.get();
    } catch (const std::exception&) {
        return nullptr;
    }
}

std::optional<std::filesystem::path> Resources::FindFile(std::type_index type, std::string_view path) {
    State& state = Get();
    const std::string file(path.substr(0, path.find('#')));
    const auto [begin, end] = state.loaders.equal_range(type);
    for (auto it = begin; it != end; ++it) {
        for (const auto& extension : it->second.extensions) {
            auto candidate = state.root / (file + extension);
            if (std::filesystem::is_regular_file(candidate)) return candidate;
        }
    }
    return std::nullopt;
}

std::shared_ptr<void> Resources::LoadOrThrow(std::type_index type, std::string_view path) {
    State& state = Get();
    const std::lock_guard lock(state.mutex);
    const auto key = std::make_pair(type, std::string(path));
    if (const auto it = state.cache.find(key); it != state.cache.end()) {
        it->second.round = state.round;
        return it->second.asset;
    }
    if (path.empty()) throw std::runtime_error("no asset path given");
    if (path.find("..") != std::string_view::npos || path.starts_with('/')) {
        throw std::runtime_error("asset paths stay inside the asset folder");
    }
    const std::string file(path.substr(0, path.find('#')));
    const auto [begin, end] = state.loaders.equal_range(type);
    if (begin == end) throw std::runtime_error("no loader for this kind of asset");
    for (auto it = begin; it != end; ++it) {
        for (const auto& extension : it->second.extensions) {
            const auto candidate = state.root / (file + extension);
            if (!std::filesystem::is_regular_file(candidate)) continue;
            auto asset = it->second.load(candidate, std::string(path));
            if (!asset) throw std::runtime_error("its loader made nothing");
            state.cache[key] = {.asset = asset, .fromFile = true, .round = state.round};
            return asset;
        }
    }
    throw std::runtime_error("no such file");
}

std::shared_ptr<void> Resources::Load(std::type_index type, std::string_view path) {
    try {
        return LoadOrThrow(type, path);
    } catch (const std::exception& error) {
        LogWarning("asset \"" + std::string(path) + "\" cannot be loaded: " + error.what());
        return nullptr;
    }
}

void Resources::Add(std::type_index type, std::string path, std::shared_ptr<void> asset) {
    const std::lock_guard lock(Get().mutex);
    Get().cache[{type, std::move(path)}] = {.asset = std::move(asset), .fromFile = false, .round = Get().round};
}

void Resources::ClearCache() {
    const std::lock_guard lock(Get().mutex);
    Get().cache.clear();
    Get().readAhead.clear();
}

void Resources::NewRound() {
    std::vector<std::function<void()>> handlers;
    {
        const std::lock_guard lock(Get().mutex);
        Get().round += 1;
        handlers = Get().newRoundHandlers;
    }
    for (const auto& handler : handlers) handler();
}

void Resources::AddNewRoundHandler(std::function<void()> handler) {
    const std::lock_guard lock(Get().mutex);
    Get().newRoundHandlers.push_back(std::move(handler));
}

void Resources::ReleaseUnused(std::string_view prefix) {
    State& state = Get();
    const std::lock_guard lock(state.mutex);
    // The parts of a model ("model#part") are asked for apart from the model, which holds them: a file counts as
    // asked for when any of its assets was, so that a model is never read twice while its parts are in use.
    std::map<std::string, int, std::less<>> fileRound;
    const auto fileOf = [](const std::string& path) { return std::string_view(path).substr(0, path.find('#')); };
    for (const auto& [key, entry] : state.cache) {
        const auto [at, added] = fileRound.try_emplace(std::string(fileOf(key.second)), entry.round);
        at->second = std::max(at->second, entry.round);
    }
    const auto releasable = [&](const std::pair<std::type_index, std::string>& key, const State::Entry& entry) {
        return entry.fromFile && key.second.starts_with(prefix) &&
               fileRound.find(fileOf(key.second))->second < state.round;
    };
    // A model's meshes and materials are held by the model until it goes, so this goes round until nothing more
    // is let go. One asset may stand in the cache more than once (a picture as a texture and as anything a
    // material samples): it is unused when the cache holds every share of it, and goes only with all of them.
    for (bool releasedAny = true; releasedAny;) {
        releasedAny = false;
        struct Shares {
            long inCache = 0;
            bool keep = false;
        };
        std::map<std::weak_ptr<void>, Shares, std::owner_less<>> shares;
        for (const auto& [key, entry] : state.cache) {
            Shares& asset = shares[entry.asset];
            asset.inCache += 1;
            asset.keep = asset.keep || !releasable(key, entry);
        }
        std::vector<std::shared_ptr<void>> released;
        for (auto it = state.cache.begin(); it != state.cache.end();) {
            const Shares& asset = shares[it->second.asset];
            if (!asset.keep && it->second.asset.use_count() == asset.inCache) {
                released.push_back(std::move(it->second.asset));
                it = state.cache.erase(it);
                releasedAny = true;
            } else {
                ++it;
            }
        }
    }
    state.round += 1;
    // Files read ahead for a load that never came (a scene left while it loaded) hold their contents until now.
    state.readAhead.clear();
    // What went, and what loading the new mission used for a while, leaves free memory all through the heap;
    // handing it back to the system keeps a long run from growing with every mission it has played.
    malloc_trim(0);
}

}  // namespace engine

#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

// Assets by path, without extension, below the asset folder: "city/atlas", or "items/man/man#Body" for a
// part of a model. Loaded once and shared.
namespace engine {

class Resources {
public:
    /// Makes an asset of a type from a file. It receives the file and the full asset path (with any
    /// "#part"), and throws with a reason when it cannot.
    using Loader = std::function<std::shared_ptr<void>(const std::filesystem::path& file, const std::string& path)>;

    static void SetRoot(std::filesystem::path folder);
    static const std::filesystem::path& Root();

    /// Adds a way to load a type from files with one of these extensions (".json"), tried in order.
    static void AddLoader(std::type_index type, std::vector<std::string> extensions, Loader loader);
    template <class T, class F>
    static void AddLoader(std::vector<std::string> extensions, F loader) {
        AddLoader(typeid(T), std::move(extensions),
                  [loader](const std::filesystem::path& file, const std::string& path) -> std::shared_ptr<void> {
                      return std::static_pointer_cast<void>(loader(file, path));
                  });
    }

    /// Reads a file ahead, on a background thread, into what a loader then finishes: work that touches nothing the
    /// main thread owns (the file's bytes, parsed). It throws with a reason when it cannot.
    using Reader = std::function<std::shared_ptr<void>(const std::filesystem::path& file)>;
    /// Lets the files of an extension that assets of `type` load from be read ahead; their loader takes what was
    /// read with `TakeReadAhead`.
    static void AddReader(std::type_index type, std::string extension, Reader reader);
    /// Starts reading the file behind an asset ahead, when a reader knows its kind and the asset is not loaded yet,
    /// so that several files are read side by side and loading each later only finishes the work.
    static void ReadAhead(std::type_index type, std::string_view path);
    /// For a loader: what was read ahead from the file, waited for if it is still being read, and forgotten; none
    /// when nothing was, or the reading failed (the loader then reads the file itself, and says why it cannot).
    static std::shared_ptr<void> TakeReadAhead(const std::filesystem::path& file);

    /// The asset, or none when it is missing or broken, which is logged with the path and the reason.
    static std::shared_ptr<void> Load(std::type_index type, std::string_view path);
    template <class T>
    static std::shared_ptr<T> Load(std::string_view path) {
        return std::static_pointer_cast<T>(Load(typeid(T), path));
    }
    /// Like `Load`, but throws `std::runtime_error` with the reason instead of logging.
    static std::shared_ptr<void> LoadOrThrow(std::type_index type, std::string_view path);

    /// The file that an asset path names for a type, if there is one.
    static std::optional<std::filesystem::path> FindFile(std::type_index type, std::string_view path);
    /// Stores an asset made in code under a path, as if it had been loaded.
    static void Add(std::type_index type, std::string path, std::shared_ptr<void> asset);
    static void ClearCache();
    /// Forgets the assets loaded from files whose path starts with `prefix` that nothing but the cache holds and
    /// that nobody asked for since the last call or the last `NewRound`, so that what a long run has stopped using
    /// is freed; what is still in use, or was asked for again, stays. A file's assets (a model and its parts)
    /// count as asked for together. Assets stored with `Add` always stay. The memory freed goes back to the system.
    static void ReleaseUnused(std::string_view prefix);
    /// Starts a new round of asking: what was last asked for before it counts as unused at the next
    /// `ReleaseUnused`, unless asked for again. A scene load starts one, so that what only the scene before used
    /// (the menu's city, the last mission's people) can go once the next scene has asked for its own.
    static void NewRound();
    /// Adds work that each new round starts with, after the cache has counted the round: an asset kind that holds
    /// memory apart from the cache (pictures read ahead for a scene that never drew them) lets go of it there.
    static void AddNewRoundHandler(std::function<void()> handler);
};

}  // namespace engine

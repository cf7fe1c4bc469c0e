#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct zip;

namespace engine {

class GameObject;
class Scene;

/// A zip file of content shipped beside the packaged assets: models, textures, templates or whole scenes,
/// each an entry named by its path inside the bundle ("weapons/rifle.glb"). Opening checks every entry, and
/// a bundle with any entry that could reach outside the folder it is unpacked into (an absolute path, a
/// "..", a backslash, a drive) or that claims an outlandish size is refused as a whole.
class AssetBundle {
public:
    static constexpr std::uint64_t kMaxEntryBytes = std::uint64_t(512) << 20;
    static constexpr std::uint64_t kMaxBundleBytes = std::uint64_t(2) << 30;

    /// Opens a bundle file; none when it is missing, not a zip or refused, with the reason in `error`.
    static std::shared_ptr<AssetBundle> Open(const std::filesystem::path& file, std::string* error = nullptr);
    /// The same for a bundle already read into memory; `name` stands for it in messages.
    static std::shared_ptr<AssetBundle> FromBytes(std::vector<std::byte> bytes, std::string name,
                                                  std::string* error = nullptr);
    /// Whether a name could be unpacked without leaving its folder.
    static bool IsSafeEntryName(std::string_view entry);

    ~AssetBundle();
    AssetBundle(const AssetBundle&) = delete;
    AssetBundle& operator=(const AssetBundle&) = delete;

    /// Closes the file and forgets its entries; what was already read out of it stays with its holders.
    void Unload();
    bool IsLoaded() const { return archive != nullptr; }

    /// The file's name, or the name given.
    const std::string& GetName() const { return name; }
    /// The files inside, in the zip's order; folders are left out.
    const std::vector<std::string>& EntryNames() const { return entries; }
    bool Contains(std::string_view entry) const;
    /// The entry that holds the asset of this name: the entry itself, or one of that path with any
    /// extension, or else the first whose file name without extension is it.
    std::optional<std::string> FindAsset(std::string_view assetName) const;

    /// An entry's bytes; none when there is no such entry or it cannot be read, which is logged.
    std::optional<std::vector<std::byte>> Read(std::string_view entry) const;
    /// A template (a ".json" entry) as a detached tree, named in errors by the bundle and the entry; none,
    /// with the reason logged, when there is no such template or it is broken.
    std::shared_ptr<GameObject> LoadTemplate(std::string_view assetName) const;
    /// Reads the scene of this name (a ".json" entry) into a scene; false, with the reason logged, if it
    /// cannot.
    bool LoadScene(std::string_view sceneName, Scene& into) const;

    /// Unpacks every entry under a folder, making folders as needed. Returns false, with the reason
    /// logged, when something cannot be written.
    bool ExtractTo(const std::filesystem::path& folder) const;

private:
    AssetBundle() = default;
    static std::shared_ptr<AssetBundle> Adopt(zip* archive, std::string name, std::string* error);

    std::string name;
    zip* archive = nullptr;
    std::vector<std::byte> memory;  // Backs an archive opened from bytes.
    std::vector<std::string> entries;
    std::vector<std::uint64_t> indices;
    mutable std::mutex mutex;  // The archive reads through one cursor.
};

}  // namespace engine

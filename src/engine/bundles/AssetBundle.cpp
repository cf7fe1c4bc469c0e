/*
 * Opens a zip archive from a file or from memory, refuses it when an entry breaks the rules on
 * names, sizes or repeats, and then serves entries by name. Both ways in end in Adopt, which fills
 * two parallel lists, the names and their indices in the archive. Loading a template or scene goes
 * through FindAsset, Read and ParseJson, and failures there become a warning and an empty result,
 * while failures to open go to the caller's error text. Read and Unload take the bundle's mutex.
 */
#include "engine/bundles/AssetBundle.h"

#include <zip.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <set>

#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"

namespace engine {
namespace {

bool Fail(std::string* error, std::string reason) {
    // `error` may be null when the caller does not want the reason.
    if (error) *error = std::move(reason);
    return false;
}

std::string ZipError(int code) {
    zip_error_t e;
    zip_error_init_with_code(&e, code);
    std::string text = zip_error_strerror(&e);
    zip_error_fini(&e);
    return text;
}

std::string_view WithoutExtension(std::string_view path) {
    const auto slash = path.rfind('/');
    const auto dot = path.rfind('.');
    // A dot before the last slash belongs to a folder: "v1.2/door" has no extension to cut.
    if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) return path;
    return path.substr(0, dot);
}

std::string_view FileName(std::string_view path) {
    const auto slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

}  // namespace

// Accepts relative names with forward slashes and no "." or ".." part, since ExtractTo joins them
// to a folder.
bool AssetBundle::IsSafeEntryName(std::string_view entry) {
    if (entry.empty() || entry.front() == '/') return false;
    for (const char c : entry) {
        // Backslashes and colons mean folders and drives elsewhere; control characters mean trouble anywhere.
        if (c == '\\' || c == ':' || static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return false;
    }
    std::size_t begin = 0;
    // Running on until `begin` passes the size gives the empty part after a trailing slash its
    // turn as the last one; "a/../b" stops at its second part.
    while (begin <= entry.size()) {
        const std::size_t end = std::min(entry.find('/', begin), entry.size());
        const std::string_view part = entry.substr(begin, end - begin);
        const bool last = end == entry.size();
        if (part == "." || part == "..") return false;
        if (part.empty() && !last) return false;  // "a//b"; a trailing "/" marks a folder.
        begin = end + 1;
    }
    return true;
}

std::shared_ptr<AssetBundle> AssetBundle::Adopt(zip* archive, std::string name, std::string* error) {
    // The bundle owns the archive from here on, and closes it if it is refused.
    std::shared_ptr<AssetBundle> bundle(new AssetBundle());
    bundle->archive = archive;
    bundle->name = std::move(name);
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    std::uint64_t total = 0;
    std::set<std::string, std::less<>> seen;
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t stat;
        zip_stat_init(&stat);
        if (zip_stat_index(archive, zip_uint64_t(i), 0, &stat) != 0 || !(stat.valid & ZIP_STAT_NAME)) {
            Fail(error, "an entry cannot be read");
            return nullptr;
        }
        const std::string entry = stat.name;
        if (!IsSafeEntryName(entry)) {
            Fail(error, "the entry \"" + entry + "\" would leave the bundle's folder");
            return nullptr;
        }
        // Folders are not listed, so a place in `entries` can differ from the index in the
        // archive, which `indices` keeps: with "a/" and "a/b.json", entries[0] has index 1.
        if (entry.back() == '/') continue;
        const std::uint64_t size = (stat.valid & ZIP_STAT_SIZE) ? stat.size : 0;
        total += size;
        if (size > kMaxEntryBytes || total > kMaxBundleBytes) {
            Fail(error, "the entry \"" + entry + "\" is too large");
            return nullptr;
        }
        // Lookups go by name and would only find the first of two.
        if (!seen.insert(entry).second) {
            Fail(error, "the entry \"" + entry + "\" is there twice");
            return nullptr;
        }
        bundle->entries.push_back(entry);
        bundle->indices.push_back(zip_uint64_t(i));
    }
    return bundle;
}

std::shared_ptr<AssetBundle> AssetBundle::Open(const std::filesystem::path& file, std::string* error) {
    if (!std::filesystem::is_regular_file(file)) {
        Fail(error, "there is no file " + file.string());
        return nullptr;
    }
    int code = 0;
    zip* archive = zip_open(file.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    if (!archive) {
        Fail(error, file.string() + " is no bundle: " + ZipError(code));
        return nullptr;
    }
    return Adopt(archive, file.filename().string(), error);
}

std::shared_ptr<AssetBundle> AssetBundle::FromBytes(std::vector<std::byte> bytes, std::string name,
                                                    std::string* error) {
    // The archive reads straight from the bytes, which must therefore stay where they are.
    auto memory = std::make_unique<std::vector<std::byte>>(std::move(bytes));
    zip_error_t e;
    zip_error_init(&e);
    zip_source_t* source = zip_source_buffer_create(memory->data(), memory->size(), 0, &e);
    zip* archive = source ? zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &e) : nullptr;
    if (!archive) {
        Fail(error, name + " is no bundle: " + zip_error_strerror(&e));
        // The archive takes over the source only when opening succeeds, so after a failure it is
        // freed here.
        if (source) zip_source_free(source);
        zip_error_fini(&e);
        return nullptr;
    }
    zip_error_fini(&e);
    auto bundle = Adopt(archive, std::move(name), error);
    // Adopt has already closed a refused archive, while the local `memory` still held the bytes it
    // reads.
    if (!bundle) return nullptr;
    bundle->memory = std::move(*memory);  // Moving a vector keeps its storage.
    return bundle;
}

AssetBundle::~AssetBundle() {
    Unload();
}

void AssetBundle::Unload() {
    const std::lock_guard lock(mutex);
    // The archive may read from `memory`, so it must go first. The null test lets the destructor
    // follow an earlier Unload.
    if (archive) zip_discard(archive);
    archive = nullptr;
    entries.clear();
    indices.clear();
    memory.clear();
    memory.shrink_to_fit();
}

bool AssetBundle::Contains(std::string_view entry) const {
    return std::find(entries.begin(), entries.end(), entry) != entries.end();
}

// Makes up to three full passes, each looser: the exact entry, the path without extension, then
// the file name without extension. In each the first entry in archive order wins. With
// "ui/door.json" listed, "ui/door" matches in the second pass and "door" in the third.
std::optional<std::string> AssetBundle::FindAsset(std::string_view assetName) const {
    if (assetName.empty()) return std::nullopt;
    if (Contains(assetName)) return std::string(assetName);
    for (const auto& entry : entries) {
        if (WithoutExtension(entry) == assetName) return entry;
    }
    for (const auto& entry : entries) {
        if (WithoutExtension(FileName(entry)) == assetName) return entry;
    }
    return std::nullopt;
}

std::optional<std::vector<std::byte>> AssetBundle::Read(std::string_view entry) const {
    // One libzip archive cannot be used by two threads at once, so the lock is held until the
    // entry is read and closed.
    const std::lock_guard lock(mutex);
    const auto it = std::find(entries.begin(), entries.end(), entry);
    // Also the way out after Unload, which empties the list, so the null archive is never touched.
    if (it == entries.end()) return std::nullopt;
    const zip_uint64_t index = indices[std::size_t(it - entries.begin())];
    zip_stat_t stat;
    zip_stat_init(&stat);
    zip_file_t* file = zip_stat_index(archive, index, 0, &stat) == 0 ? zip_fopen_index(archive, index, 0) : nullptr;
    if (!file) {
        LogWarning(fmt::format("bundle {}: \"{}\" cannot be read: {}", name, entry, zip_strerror(archive)));
        return std::nullopt;
    }
    std::vector<std::byte> bytes(std::size_t(stat.size));
    const zip_int64_t got = zip_fread(file, bytes.data(), bytes.size());
    // Reading past the end checks the entry's checksum.
    std::byte extra[1];
    // At the end of an intact entry this read gives 0; a failed checksum gives -1, and a short
    // first read counts as -1 without trying. An entry of no bytes takes the same path and gives
    // an empty vector.
    const zip_int64_t more = got == zip_int64_t(bytes.size()) ? zip_fread(file, extra, 1) : -1;
    // The text belongs to `file`, so it is copied before closing.
    const std::string reason = zip_file_strerror(file);
    zip_fclose(file);
    if (got != zip_int64_t(bytes.size()) || more != 0) {
        LogWarning(fmt::format("bundle {}: \"{}\" is damaged: {}", name, entry, reason));
        return std::nullopt;
    }
    return bytes;
}

namespace {

// The JSON of a ".json" entry that holds an asset, with the place to name in errors.
std::optional<std::pair<Json, std::string>> ReadJsonAsset(const AssetBundle& bundle, std::string_view assetName) {
    const auto entry = bundle.FindAsset(assetName);
    // The name is resolved before the extension is tested, so when entries differ only in
    // extension, ask with ".json".
    if (!entry || !entry->ends_with(".json")) {
        LogWarning(fmt::format("bundle {} holds no \"{}\"", bundle.GetName(), assetName));
        return std::nullopt;
    }
    const auto bytes = bundle.Read(*entry);
    if (!bytes) return std::nullopt;
    std::string source = bundle.GetName() + "/" + *entry;
    try {
        return std::make_pair(
            ParseJson(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()), source), source);
    } catch (const std::exception& error) {
        LogWarning(error.what());
        return std::nullopt;
    }
}

}  // namespace

std::shared_ptr<GameObject> AssetBundle::LoadTemplate(std::string_view assetName) const {
    const auto json = ReadJsonAsset(*this, assetName);
    if (!json) return nullptr;
    try {
        // A throw from ReadTemplate ends as a warning and null, the same result as a missing
        // asset, so callers have one thing to test.
        return ReadTemplate(json->first, json->second);
    } catch (const std::exception& error) {
        LogWarning(error.what());
        return nullptr;
    }
}

bool AssetBundle::LoadScene(std::string_view sceneName, Scene& into) const {
    const auto json = ReadJsonAsset(*this, sceneName);
    if (!json) return false;
    try {
        ReadScene(json->first, json->second, into);
        return true;
    } catch (const std::exception& error) {
        LogWarning(error.what());
        return false;
    }
}

bool AssetBundle::ExtractTo(const std::filesystem::path& folder) const {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::create_directories(folder, ec);
    // Links in the folder's own path are resolved here, so that they do not count as leaving it in
    // the comparison below.
    const fs::path root = fs::weakly_canonical(folder, ec);
    for (const auto& entry : entries) {
        const fs::path target = root / fs::path(entry);
        fs::create_directories(target.parent_path(), ec);
        // Checked names cannot climb out, but a link already in the folder could lead elsewhere.
        const fs::path real = fs::weakly_canonical(target, ec);
        // Compares whole path parts, and all of `root` must match: with root /tmp/out, /tmp/out/a
        // passes and /tmp/out2/a does not.
        const auto [rootEnd, realAt] = std::mismatch(root.begin(), root.end(), real.begin(), real.end());
        if (ec || rootEnd != root.end()) {
            LogWarning(fmt::format("bundle {}: \"{}\" would be written outside {}", name, entry, root.string()));
            return false;
        }
        const auto bytes = Read(entry);
        // The first failure ends the extraction and leaves files already written in place.
        if (!bytes) return false;
        std::ofstream out(real, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes->data()), std::streamsize(bytes->size()));
        if (!out) {
            LogWarning(fmt::format("bundle {}: cannot write {}", name, real.string()));
            return false;
        }
    }
    return true;
}

}  // namespace engine

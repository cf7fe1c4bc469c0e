/*
 * Reads one local file on a worker thread and hands its bytes, text or bundle to the thread that
 * polls. The worker turns the address into a path, fills either the bytes or the error, and sets
 * the done flag last. Until that flag is seen, the accessors give placeholders and leave the
 * worker's fields alone. The bundle is opened later, from the bytes in memory, by the thread that
 * asks for it.
 */
#include "engine/bundles/WebLoader.h"

#include <fmt/format.h>

#include <fstream>
#include <stdexcept>

#include "engine/base/Log.h"
#include "engine/bundles/AssetBundle.h"

namespace engine {
namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Undoes %-escapes; none for a broken escape or an escaped NUL.
std::optional<std::string> Unescape(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        // Both digits must be there: in "%4" the index 0 + 2 reaches the size 2, so it is refused
        // before the reads below.
        if (i + 2 >= text.size()) return std::nullopt;
        const int high = HexDigit(text[i + 1]);
        const int low = HexDigit(text[i + 2]);
        if (high < 0 || low < 0 || (high == 0 && low == 0)) return std::nullopt;
        out += char(high * 16 + low);
        i += 2;
    }
    return out;
}

}  // namespace

std::filesystem::path WebLoader::PathOf(std::string_view address) {
    constexpr std::string_view kFile = "file://";
    if (address.starts_with(kFile)) {
        address.remove_prefix(kFile.size());
        // "file://localhost/x" names the same as "file:///x"; another host is no local file.
        if (address.starts_with("localhost/")) address.remove_prefix(std::string_view("localhost").size());
        if (!address.starts_with('/')) return {};
        const auto path = Unescape(address);
        return path ? std::filesystem::path(*path) : std::filesystem::path();
    }
    // A plain path is taken as it stands, so a % in it is an ordinary character.
    if (address.empty() || address.find("://") != std::string_view::npos) return {};
    return std::filesystem::path(address);
}

WebLoader::WebLoader(std::string address) : url(std::move(address)) {
    // Started in the body, when every member is built, since Load uses them at once.
    worker = std::thread([this] { Load(); });
}

WebLoader::~WebLoader() {
    Wait();
}

void WebLoader::Wait() {
    if (worker.joinable()) worker.join();
}

void WebLoader::Load() {
    try {
        const auto path = PathOf(url);
        if (path.empty()) throw std::runtime_error("only local files can be loaded");
        std::error_code ec;
        if (!std::filesystem::is_regular_file(path, ec)) throw std::runtime_error("there is no file " + path.string());
        const auto size = std::filesystem::file_size(path, ec);
        if (ec || size > kMaxBytes) throw std::runtime_error("the file is too large");
        std::ifstream in(path, std::ios::binary);
        std::vector<std::byte> read(size);
        in.read(reinterpret_cast<char*>(read.data()), std::streamsize(size));
        if (!in) throw std::runtime_error("the file cannot be read");
        bytes = std::move(read);
    } catch (const std::exception& failure) {
        error = failure.what();
        bytes.clear();
    }
    // The release pairs with the acquire in IsDone: a thread that sees true also sees the finished
    // bytes and error, so this must stay the last write.
    done.store(true, std::memory_order_release);
}

const std::string& WebLoader::Error() const {
    static const std::string kNotYet = "still loading";
    return IsDone() ? error : kNotYet;
}

const std::vector<std::byte>& WebLoader::Bytes() const {
    static const std::vector<std::byte> kNone;
    return IsDone() ? bytes : kNone;
}

std::string WebLoader::Text() const {
    const auto& b = Bytes();
    return std::string(reinterpret_cast<const char*>(b.data()), b.size());
}

std::shared_ptr<AssetBundle> WebLoader::GetAssetBundle() {
    // A call before the load is done returns null without using up the one try; after that try the
    // stored result is returned, null included.
    if (!IsDone() || bundleTried) return bundle;
    bundleTried = true;
    if (!error.empty()) {
        LogWarning(fmt::format("no bundle from {}: {}", url, error));
        return nullptr;
    }
    std::string reason;
    const auto path = PathOf(url);
    // FromBytes takes its vector by value, so the bundle gets a copy and Bytes keeps its contents.
    bundle = AssetBundle::FromBytes(bytes, path.filename().string(), &reason);
    if (!bundle) LogWarning(fmt::format("no bundle from {}: {}", url, reason));
    return bundle;
}

}  // namespace engine

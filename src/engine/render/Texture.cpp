#include "engine/render/Texture.h"

#include <SDL2/SDL_cpuinfo.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <fstream>
#include <mutex>
#include <numeric>
#include <set>
#include <utility>

#include "engine/base/Background.h"
#include "engine/base/Log.h"
#include "engine/render/Gl.h"

namespace engine {
namespace {

struct Placement {
    int x = 0, y = 0, width = 0, height = 0;
};

/// Shelf packing, tallest first. Returns false when the boxes do not fit in `atlasWidth` x `atlasHeight`.
bool PackShelves(const std::vector<glm::ivec2>& sizes, int padding, int atlasWidth, int atlasHeight,
                 std::vector<Placement>& placed) {
    std::vector<size_t> order(sizes.size());
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(),
              [&](size_t a, size_t b) { return sizes[a].y != sizes[b].y ? sizes[a].y > sizes[b].y : a < b; });
    placed.assign(sizes.size(), {});
    int x = 0, y = 0, shelfHeight = 0;
    for (const size_t index : order) {
        const glm::ivec2 size = sizes[index];
        if (size.x > atlasWidth) return false;
        if (x + size.x > atlasWidth) {
            x = 0;
            y += shelfHeight + padding;
            shelfHeight = 0;
        }
        if (y + size.y > atlasHeight) return false;
        placed[index] = {x, y, size.x, size.y};
        x += size.x + padding;
        shelfHeight = std::max(shelfHeight, size.y);
    }
    return true;
}

/// The size a PNG file gives in its header, read without decoding it; none for a file that is no PNG, is cut off
/// before its size, or gives no size that a picture can have.
std::optional<glm::ivec2> PngSize(const std::filesystem::path& file) {
    std::array<unsigned char, 24> head{};
    std::ifstream stream(file, std::ios::binary);
    if (!stream.read(reinterpret_cast<char*>(head.data()), std::streamsize(head.size()))) return std::nullopt;
    static constexpr std::array<unsigned char, 8> kSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // The first chunk is always the header, its length 13: the width, then the height, four bytes each, high first.
    static constexpr std::array<unsigned char, 8> kHeaderChunk = {0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    if (!std::equal(kSignature.begin(), kSignature.end(), head.begin()) ||
        !std::equal(kHeaderChunk.begin(), kHeaderChunk.end(), head.begin() + 8)) {
        return std::nullopt;
    }
    const auto number = [&](std::size_t at) {
        return std::uint32_t(head[at]) << 24 | std::uint32_t(head[at + 1]) << 16 | std::uint32_t(head[at + 2]) << 8 |
               std::uint32_t(head[at + 3]);
    };
    // The largest side a picture of the game has is far below this, and the pixels stay within memory.
    constexpr std::uint32_t kLargest = 16384;
    const std::uint32_t width = number(16), height = number(20);
    if (width == 0 || height == 0 || width > kLargest || height > kLargest) return std::nullopt;
    return glm::ivec2(int(width), int(height));
}

/// Which one channel says all of a picture: the grey of an opaque grey picture (a baked lightmap), or the alpha of
/// a white one (a page of glyphs) or a black one (a scope's surround); none for a picture in colour.
enum class OneChannel { None, Grey, WhiteAlpha, BlackAlpha };

OneChannel OneChannelOf(const Image& image) {
    bool grey = true, white = true, black = true;
    for (const Color32 pixel : image.pixels) {
        grey = grey && pixel.a == 255 && pixel.r == pixel.g && pixel.g == pixel.b;
        white = white && pixel.r == 255 && pixel.g == 255 && pixel.b == 255;
        black = black && pixel.r == 0 && pixel.g == 0 && pixel.b == 0;
        if (!grey && !white && !black) return OneChannel::None;
    }
    return grey ? OneChannel::Grey : white ? OneChannel::WhiteAlpha : OneChannel::BlackAlpha;
}

/// Copies one level of a picture up to the bound texture, one channel wide when `channel` says it all.
void UploadLevel(const Image& image, int level, OneChannel channel) {
    if (channel == OneChannel::None) {
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     image.pixels.data());
        return;
    }
    std::vector<std::uint8_t> values(image.pixels.size());
    for (std::size_t i = 0; i < values.size(); ++i)
        values[i] = channel == OneChannel::Grey ? image.pixels[i].r : image.pixels[i].a;
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, level, GL_R8, image.width, image.height, 0, GL_RED, GL_UNSIGNED_BYTE, values.data());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
}

/// Copies the picture up, one channel wide when one says it all: a texture read through a swizzle samples as the
/// four-channel one would, at a quarter of the memory (a software rasteriser's textures are the process's own).
/// Returns the channel it chose, for the picture's mipmap levels to follow.
OneChannel UploadPicture(const Image& image) {
    const OneChannel channel = OneChannelOf(image);
    UploadLevel(image, 0, channel);
    if (channel == OneChannel::None) {
        for (const auto [swizzle, source] : {std::pair{GL_TEXTURE_SWIZZLE_R, GL_RED},
                                             {GL_TEXTURE_SWIZZLE_G, GL_GREEN},
                                             {GL_TEXTURE_SWIZZLE_B, GL_BLUE},
                                             {GL_TEXTURE_SWIZZLE_A, GL_ALPHA}})
            glTexParameteri(GL_TEXTURE_2D, swizzle, source);
        return channel;
    }
    const GLint colour = channel == OneChannel::Grey ? GL_RED : channel == OneChannel::WhiteAlpha ? GL_ONE : GL_ZERO;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, colour);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, colour);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, colour);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, channel == OneChannel::Grey ? GL_ONE : GL_RED);
    return channel;
}

/// The pictures that loading reads ahead and that are not on the GPU yet, decoded or being decoded, in bytes. Past
/// the budget a picture loaded waits to be read until something draws with it, so that a scene of many large
/// pictures never holds them all decoded at once beside their copies on the GPU.
std::atomic<std::int64_t> readAheadBytes{0};
constexpr std::int64_t kReadAheadBudget = std::int64_t(48) << 20;

/// The pictures that count against the budget, so that those a scene never drew can let go of their pixels.
struct ReadAheadList {
    std::mutex mutex;
    std::set<const Texture*> textures;
};

ReadAheadList& ReadAheadTextures() {
    // Never destroyed: pictures held by other statics (the asset cache) let go of their share at exit, after it.
    static auto* list = new ReadAheadList;
    return *list;
}

int NextPowerOfTwo(int value) {
    int power = 1;
    while (power < value) power *= 2;
    return power;
}

}  // namespace

void TextureBase::SetFilter(FilterMode mode) {
    samplingChanged |= mode != filter;
    filter = mode;
}

void TextureBase::SetWrap(TextureWrapMode mode) {
    samplingChanged |= mode != wrap;
    wrap = mode;
}

void TextureBase::ApplySampling(bool hasMipmaps) {
    if (!samplingChanged) return;
    samplingChanged = false;
    GLint minFilter = GL_NEAREST, magFilter = GL_NEAREST;
    if (filter != FilterMode::Point) {
        magFilter = GL_LINEAR;
        // Blending two mip levels doubles the texture work of the software rasteriser, so only on request.
        minFilter = !hasMipmaps                       ? GL_LINEAR
                    : filter == FilterMode::Trilinear ? GL_LINEAR_MIPMAP_LINEAR
                                                      : GL_LINEAR_MIPMAP_NEAREST;
    } else if (hasMipmaps) {
        minFilter = GL_NEAREST_MIPMAP_NEAREST;
    }
    const GLint wrapMode = wrap == TextureWrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, magFilter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrapMode);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrapMode);
}

Texture::Texture(int width, int height, Color32 fill) : Texture(Image(width, height, fill)) {}

Texture::Texture(Image picture) : image(std::move(picture)) {
    width = image.width;
    height = image.height;
}

Texture::~Texture() {
    // A picture still being decoded is left to its thread, which holds nothing of this texture.
    if (gpu.IsCurrent()) glDeleteTextures(1, &gpu.id);
    LetGoOfReadAhead();
}

void Texture::LetGoOfReadAhead() const {
    if (readAhead == 0) return;
    ReadAheadList& list = ReadAheadTextures();
    const std::lock_guard lock(list.mutex);
    list.textures.erase(this);
    readAheadBytes -= std::exchange(readAhead, 0);
}

void Texture::LetGoOfUndrawnReadAhead() {
    ReadAheadList& list = ReadAheadTextures();
    const std::lock_guard lock(list.mutex);
    for (const Texture* texture : list.textures) texture->DropReadAhead();
    list.textures.clear();
}

void Texture::StopReadingAhead() const {
    if (readAhead == 0) return;
    ReadAheadList& list = ReadAheadTextures();
    const std::lock_guard lock(list.mutex);
    list.textures.erase(this);
    DropReadAhead();
}

void Texture::DropReadAhead() const {
    // A picture changed in code has left the list; one whose file turned out unreadable holds its stand-in.
    if (!file.empty()) {
        decoding = {};
        image.pixels = {};
        levels.clear();
    }
    readAheadBytes -= std::exchange(readAhead, 0);
}

std::shared_ptr<Texture> Texture::Load(const std::filesystem::path& file) {
    std::shared_ptr<Texture> texture;
    if (const std::optional<glm::ivec2> size = PngSize(file)) {
        // The size at once; the pixels are decoded in the background meanwhile, so that the pictures of a scene
        // decode together while the caller goes on loading it.
        Image unread;
        unread.width = size->x;
        unread.height = size->y;
        texture = std::make_shared<Texture>(std::move(unread));
        texture->file = file;
        const std::int64_t bytes = std::int64_t(size->x) * size->y * std::int64_t(sizeof(Color32));
        if (readAheadBytes + bytes <= kReadAheadBudget) {
            ReadAheadList& list = ReadAheadTextures();
            const std::lock_guard lock(list.mutex);
            readAheadBytes += bytes;
            texture->readAhead = bytes;
            list.textures.insert(texture.get());
            texture->StartReading();
        }
    } else {
        std::optional<Image> picture = Image::Load(file);
        if (!picture) return nullptr;
        texture = std::make_shared<Texture>(std::move(*picture));
        texture->file = file;
    }
    texture->name = file.stem().string();
    return texture;
}

void Texture::TakeDecoded(std::optional<Image> picture, const std::string& error,
                          std::vector<Image> decodedLevels) const {
    if (picture && picture->width == width && picture->height == height) {
        image = std::move(*picture);
        levels = std::move(decodedLevels);
        return;
    }
    // The file does not hold the picture its header promised, or changed or went while the game ran: the picture
    // keeps its size in plain magenta, said once.
    LogError((picture ? "The picture " + file.string() + " has changed its size" : error) + "; it shows in magenta");
    image = Image(width, height, Color32(255, 0, 255, 255));
    file.clear();
}

void Texture::Settle() const {
    if (!decoding.valid()) return;
    Decoded decoded = decoding.get();
    TakeDecoded(std::move(decoded.image), decoded.error, std::move(decoded.levels));
}

const Image& Texture::Pixels() const {
    Settle();
    if (HoldsPixels()) return image;
    if (packedFrom) {
        std::vector<Rect> rects;
        Image again = Pack(packedFrom->textures, packedFrom->padding, packedFrom->maxSize, rects);
        if (again.width == width && again.height == height) {
            image = std::move(again);
            return image;
        }
        // Its pictures have changed their sizes since: the atlas can no longer be what was drawn from it.
        LogError("The atlas " + name + " cannot be packed again at its size; it shows in magenta");
        packedFrom.reset();
        image = Image(width, height, Color32(255, 0, 255, 255));
        return image;
    }
    std::string error;
    std::optional<Image> picture = Image::Load(file, error);
    TakeDecoded(std::move(picture), error);
    return image;
}

void Texture::StartReading() const {
    if (HoldsPixels()) return;
    // The decoder is readied here, once, so that the threads only use it. So is SDL's knowledge of the processor,
    // which it works out when first asked and writes in place: a thread asking meanwhile is told of no vector
    // instructions, and the sound converter that the main thread then picks for its first sound is none at all.
    static const bool ready = (IMG_Init(IMG_INIT_PNG), SDL_HasSSE2(), true);
    (void)ready;
    // The mipmap levels are made there too, so that the main thread only copies them up: on the GPU they are a draw
    // for each level, which with a software rasteriser costs the main thread more than the picture's own copy.
    decoding = InBackground([picture = file, withLevels = mipmaps] {
        Decoded decoded;
        decoded.image = Image::Load(picture, decoded.error);
        if (decoded.image && withLevels) decoded.levels = MipmapLevels(*decoded.image);
        return decoded;
    });
}

bool Texture::NeedsUpload() const {
    return !image.IsEmpty() && (!gpu.IsCurrent() || pixelsChanged);
}

void Texture::Changed() {
    LetGoOfReadAhead();
    levels.clear();
    file.clear();
    packedFrom.reset();
    pixelsChanged = true;
    opaqueAreas.clear();
    opaquePixels.clear();
}

void Texture::SetPixel(int x, int y, Color32 color) {
    Pixels();
    image.At(x, y) = color;
    Changed();
}

Image Texture::GetPixels(int x, int y, int blockWidth, int blockHeight) const {
    Image block(blockWidth, blockHeight);
    block.Paste(Pixels(), -x, -y);
    return block;
}

void Texture::SetPixels(int x, int y, const Image& block) {
    Pixels();
    image.Paste(block, x, y);
    Changed();
}

void Texture::SetImage(Image replacement) {
    // A picture still being decoded is not needed any more; its thread finishes on its own.
    decoding = {};
    image = std::move(replacement);
    width = image.width;
    height = image.height;
    Changed();
}

void Texture::Resize(int newWidth, int newHeight) {
    SetImage(Pixels().Resized(std::max(newWidth, 1), std::max(newHeight, 1)));
}

Color Texture::Sample(Vec2 uv) const {
    return ToColor(Color32(glm::clamp(Pixels().Sample(uv) + 0.5f, Vec4(0), Vec4(255))));
}

bool Texture::IsOpaque(const Rect& uv) const {
    for (const auto& [area, opaque] : opaqueAreas) {
        if (area == uv) return opaque;
    }
    bool opaque = width > 0 && height > 0;
    if (opaque) {
        if (opaquePixels.empty()) {
            // Which pixels are opaque, a bit each, so that a picture held only on the GPU (a screen's whole atlas)
            // is read once for every area asked about and need not be kept beside its copy there.
            const bool onlyOnGpu = !HoldsPixels() && gpu.IsCurrent() && !pixelsChanged;
            const Image& pixels = Pixels();
            opaquePixels.assign((pixels.pixels.size() + 63) / 64, 0);
            for (std::size_t i = 0; i < pixels.pixels.size(); ++i) {
                if (pixels.pixels[i].a == 255) opaquePixels[i / 64] |= std::uint64_t(1) << (i % 64);
            }
            if (onlyOnGpu && (!file.empty() || packedFrom)) {
                image.pixels = {};
                levels.clear();
            }
        }
        // The pixels whose centres the coordinates reach.
        const auto column = [&](float u) { return std::clamp(int(std::lround(u * float(width))), 0, width); };
        const auto row = [&](float v) { return std::clamp(int(std::lround(v * float(height))), 0, height); };
        const int x0 = column(uv.x), x1 = column(uv.x + uv.width), y0 = row(uv.y), y1 = row(uv.y + uv.height);
        opaque = x1 > x0 && y1 > y0;
        for (int y = y0; y < y1 && opaque; ++y) {
            for (int x = x0; x < x1 && opaque; ++x) {
                const std::size_t i = std::size_t(y) * std::size_t(width) + std::size_t(x);
                opaque = (opaquePixels[i / 64] >> (i % 64) & 1u) != 0;
            }
        }
    }
    // A few areas at most are ever asked about (full-screen pictures); a texture changed often is not one.
    if (opaqueAreas.size() >= 8) opaqueAreas.erase(opaqueAreas.begin());
    opaqueAreas.emplace_back(uv, opaque);
    return opaque;
}

void Texture::SetMipmaps(bool on) {
    pixelsChanged |= on != mipmaps;
    samplingChanged |= on != mipmaps;
    mipmaps = on;
}

std::vector<Rect> Texture::PackTextures(std::span<const std::shared_ptr<Texture>> textures, int padding, int maxSize) {
    std::vector<Rect> rects;
    Image atlas = Pack(textures, padding, maxSize, rects);
    SetImage(std::move(atlas));
    // Packed from files alone, the atlas can be packed again: it need not hold its pixels beside the GPU's copy.
    const bool fromFiles = std::all_of(textures.begin(), textures.end(),
                                       [](const auto& texture) { return !texture || !texture->file.empty(); });
    if (fromFiles)
        packedFrom = std::make_shared<Packing>(Packing{{textures.begin(), textures.end()}, padding, maxSize});
    return rects;
}

Image Texture::Pack(std::span<const std::shared_ptr<Texture>> textures, int padding, int maxSize,
                    std::vector<Rect>& rects) {
    std::vector<glm::ivec2> original;
    long long area = 0;
    for (const auto& texture : textures) {
        const glm::ivec2 size = texture ? glm::ivec2(texture->Width(), texture->Height()) : glm::ivec2(0);
        original.push_back(size);
        area += (long long)(size.x + padding) * (size.y + padding);
    }
    maxSize = std::max(maxSize, 1);
    // The pictures still in their files are read together.
    for (const auto& texture : textures) {
        if (texture) texture->StartReading();
    }
    // Start from the scale at which the area could just fit, then shrink further until shelves fit.
    float scale = std::min(1.0f, std::sqrt(float(maxSize) * float(maxSize) / float(std::max(area, 1LL))));
    std::vector<Placement> placed;
    int atlasWidth = 1, atlasHeight = 1;
    for (;; scale *= 0.9f) {
        if (scale < 1e-4f) {
            LogError("Cannot pack " + std::to_string(textures.size()) + " textures into " + std::to_string(maxSize));
            placed.assign(textures.size(), {});
            break;
        }
        std::vector<glm::ivec2> sizes;
        sizes.reserve(original.size());
        for (const glm::ivec2 size : original) {
            sizes.push_back(size.x == 0 ? size : glm::max(glm::ivec2(glm::vec2(size) * scale), glm::ivec2(1)));
        }
        bool fits = false;
        for (int side = 1; side <= maxSize && !fits; side *= 2) {
            for (const glm::ivec2 candidate : {glm::ivec2(side, side / 2), glm::ivec2(side, side)}) {
                if (candidate.y < 1 || !PackShelves(sizes, padding, candidate.x, candidate.y, placed)) continue;
                atlasWidth = candidate.x, atlasHeight = candidate.y;
                fits = true;
                break;
            }
        }
        if (!fits && NextPowerOfTwo(maxSize) != maxSize) {
            fits = PackShelves(sizes, padding, maxSize, maxSize, placed);
            atlasWidth = atlasHeight = maxSize;
        }
        if (fits) break;
    }

    Image atlas(atlasWidth, atlasHeight);
    rects.clear();
    for (size_t index = 0; index < textures.size(); ++index) {
        const Placement& at = placed[index];
        if (at.width > 0 && textures[index]) {
            const Image& source = textures[index]->Pixels();
            atlas.Paste(
                at.width == source.width && at.height == source.height ? source : source.Resized(at.width, at.height),
                at.x, at.y);
            // A picture of a file that went into the atlas is drawn from the atlas: its file gives it again if needed.
            const Texture& packed = *textures[index];
            if (!packed.file.empty()) {
                packed.image.pixels = {};
                packed.levels.clear();
                packed.LetGoOfReadAhead();
            }
        }
        rects.push_back({float(at.x) / float(atlasWidth), float(at.y) / float(atlasHeight),
                         float(at.width) / float(atlasWidth), float(at.height) / float(atlasHeight)});
    }
    return atlas;
}

void Texture::Upload() {
    const OneChannel channel = UploadPicture(Pixels());
    if (!mipmaps) {
        levels.clear();
        return;
    }
    // A picture made in code, or read on this thread, has its levels made here.
    if (levels.empty()) levels = MipmapLevels(image);
    for (std::size_t level = 0; level < levels.size(); ++level) UploadLevel(levels[level], int(level) + 1, channel);
    levels.clear();
}

unsigned Texture::GpuTexture() {
    if (!gl::HasContext() || image.IsEmpty()) return 0;
    if (!gpu.IsCurrent()) {
        GLuint id = 0;
        glGenTextures(1, &id);
        gpu.Set(id);
        pixelsChanged = samplingChanged = true;
    }
    glBindTexture(GL_TEXTURE_2D, gpu.id);
    if (pixelsChanged) {
        pixelsChanged = false;
        Upload();
        // The GPU holds it now; the file, or the pictures it was packed from, can give the pixels again if they
        // are asked for.
        if (!file.empty() || packedFrom) image.pixels = {};
        LetGoOfReadAhead();
    }
    ApplySampling(mipmaps);
    return gpu.id;
}

}  // namespace engine

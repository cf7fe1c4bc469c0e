#pragma once

#include <cstdint>
#include <filesystem>
#include <future>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/render/GpuName.h"
#include "engine/render/Image.h"

namespace engine {

enum class FilterMode { Point, Bilinear, Trilinear };
enum class TextureWrapMode { Repeat, Clamp };

/// Anything a material can sample: a picture or what a camera drew.
class TextureBase {
public:
    virtual ~TextureBase() = default;

    int Width() const { return width; }
    int Height() const { return height; }
    FilterMode Filter() const { return filter; }
    TextureWrapMode Wrap() const { return wrap; }
    void SetFilter(FilterMode mode);
    void SetWrap(TextureWrapMode mode);

    /// For the renderer: the GL texture, made or brought up to date first. 0 without a context.
    virtual unsigned GpuTexture() = 0;
    /// For the renderer, before it draws with many textures: whether `GpuTexture` has pixels to copy up first.
    virtual bool NeedsUpload() const { return false; }
    /// Starts reading the pixels to copy up in the background, if they have yet to be read.
    virtual void ReadAhead() const {}

    std::string name;

protected:
    /// Applies filter and wrap to the bound texture when they changed since the last call.
    void ApplySampling(bool hasMipmaps);

    int width = 0;
    int height = 0;
    FilterMode filter = FilterMode::Bilinear;
    TextureWrapMode wrap = TextureWrapMode::Repeat;
    bool samplingChanged = true;
};

/// A picture that can be read and written pixel by pixel, and is copied to the GPU the next time something
/// draws with it. Works without a renderer. A PNG file gives its size at once and is decoded on a background
/// thread, so that many decode together while the caller goes on; whatever needs the pixels waits for them. A
/// picture read from a file and not changed since lets go of its pixels once they are on the GPU (or once code
/// that read them for an answer is done), and reads the file again when they are asked for or a new window needs
/// them, so that a picture on screen is not held twice; the renderer has such pictures read together.
class Texture : public TextureBase {
public:
    Texture(int width, int height, Color32 fill = {255, 255, 255, 255});
    explicit Texture(Image picture);
    ~Texture() override;

    /// Reads an image file; none, with the path and reason logged, when it cannot. A PNG whose header reads well
    /// but whose pixels then cannot be decoded keeps its size in plain magenta, with the reason logged when its
    /// pixels are first needed.
    static std::shared_ptr<Texture> Load(const std::filesystem::path& file);

    const Image& Pixels() const;
    Color32 GetPixel(int x, int y) const { return Pixels().At(x, y); }
    void SetPixel(int x, int y, Color32 color);
    /// The block with its bottom left corner at (x, y).
    Image GetPixels(int x, int y, int blockWidth, int blockHeight) const;
    /// Writes `block` with its bottom left corner at (x, y); what falls outside is cut off.
    void SetPixels(int x, int y, const Image& block);
    void SetImage(Image replacement);
    /// Rescales the picture in place with bilinear filtering.
    void Resize(int newWidth, int newHeight);
    /// Bilinear sample at texture coordinates, from the CPU copy.
    Color Sample(Vec2 uv) const;

    bool HasMipmaps() const { return mipmaps; }
    void SetMipmaps(bool on);
    /// Whether every pixel within `uv` (texture coordinates) is fully opaque; remembered until the pixels change.
    bool IsOpaque(const Rect& uv) const;

    /// Replaces this texture's picture by an atlas of `textures`, `padding` pixels apart, at most
    /// `maxSize` on a side; textures that do not fit are all scaled down alike. Returns each
    /// texture's rectangle in texture coordinates, in the order given. An atlas of pictures of files (a dressed
    /// person's) lets go of its pixels once they are on the GPU, as those pictures do, and packs them again when
    /// they are asked for or a new window needs them, until it is written in code.
    std::vector<Rect> PackTextures(std::span<const std::shared_ptr<Texture>> textures, int padding, int maxSize);

    unsigned GpuTexture() override;
    bool NeedsUpload() const override;
    void ReadAhead() const override { StartReading(); }
    /// Whether the pixels are held on the CPU now (or are being decoded), rather than only in the file or on the
    /// GPU.
    bool HoldsPixels() const { return decoding.valid() || !image.pixels.empty() || image.IsEmpty(); }

    /// Lets go of the pixels that loading read ahead for pictures of files that have not gone up to the GPU since,
    /// and stops their decoding: what a scene loaded but never drew (a screen never opened, the day's pictures of a
    /// city shown at dusk, an effect not played yet) holds no memory into the next scene, and is read from its file
    /// again if it is drawn after all. A scene load calls it, before the scene asks for its own.
    static void LetGoOfUndrawnReadAhead();
    /// The same for this picture alone, when it will not be drawn soon (another has taken its place): it gives up
    /// its share of what loading reads ahead to the pictures loaded after it.
    void StopReadingAhead() const;

private:
    struct Decoded {
        std::optional<Image> image;
        /// Its mipmap levels, made on the same thread when the texture has mipmaps.
        std::vector<Image> levels;
        std::string error;
    };

    /// Pixels written in code are no longer the file's.
    void Changed();
    /// Starts decoding the file's picture on a background thread, unless the pixels are held or being decoded.
    void StartReading() const;
    /// Takes the decoded picture once it is there, waiting for it; nothing when none is being decoded.
    void Settle() const;
    /// Takes a picture read from the file, or plain magenta at the same size, with the reason logged, when it
    /// could not be read or has changed its size.
    void TakeDecoded(std::optional<Image> picture, const std::string& error, std::vector<Image> levels = {}) const;
    /// Copies the picture and, with mipmaps, its levels up to the bound GL texture.
    void Upload();
    /// The atlas of `PackTextures`, and each picture's rectangle in it.
    static Image Pack(std::span<const std::shared_ptr<Texture>> textures, int padding, int maxSize,
                      std::vector<Rect>& rects);
    /// What an atlas was packed from, while its pixels are still that packing's.
    struct Packing {
        std::vector<std::shared_ptr<Texture>> textures;
        int padding = 0;
        int maxSize = 0;
    };

    /// Stops counting the pixels read ahead at loading against the budget for that: they are on the GPU, or gone.
    void LetGoOfReadAhead() const;
    /// Lets go of the pixels read ahead, and of their share of the budget; the caller holds the list's lock.
    void DropReadAhead() const;

    /// The file's picture while a background thread decodes it.
    mutable std::future<Decoded> decoding;
    mutable Image image;
    /// The mipmap levels below the picture, when they were made beside its decoding; held until they go up with it.
    mutable std::vector<Image> levels;
    /// The file the pixels came from, while they are still its own (forgotten when it turns out unreadable).
    mutable std::filesystem::path file;
    mutable std::shared_ptr<const Packing> packedFrom;
    /// The bytes this picture counts against the budget for reading ahead, while read ahead and not yet uploaded.
    mutable std::int64_t readAhead = 0;
    bool mipmaps = true;
    bool pixelsChanged = true;
    GpuName gpu;
    mutable std::vector<std::pair<Rect, bool>> opaqueAreas;
    /// A bit for each pixel, row by row: whether it is fully opaque; made when first asked.
    mutable std::vector<std::uint64_t> opaquePixels;
};

}  // namespace engine

/*
 * Turns the faces of all targets into flat charts, packs these into one square atlas, and lights
 * each covered pixel by casting rays into the scene. The stages hand on through shared arrays:
 * charts refer to world-space triangles, rasterising them fills one `Sample` per atlas pixel, and
 * worker threads turn samples into `light`. The meshes are read until the charts are laid out and
 * only then rewritten, with vertices split wherever charts meet. A last step spreads light past
 * the chart borders and stores it at half strength.
 */
#include "bake/kit/light/Lightmapper.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <map>
#include <stdexcept>
#include <thread>
#include <tuple>

#include "bake/kit/paint/RectPacker.h"

namespace bake {

namespace {

// Faces of one target that lie in one plane. `min` and `max` are world distances along `axisU` and
// `axisV`; `size` and `place` are in atlas pixels.
struct Chart {
    int target = 0;
    Vec3 normal{};
    Vec3 axisU{}, axisV{};
    Vec2 min{}, max{};
    /// Triangles as indices into the target's triangle list.
    std::vector<int> triangles;
    glm::ivec2 size{};
    glm::ivec2 place{};
};

// Corners are in world space for projecting and lighting, while `index` and `primitive` lead back
// to the mesh so that its index lists can be rebuilt.
struct WorldTriangle {
    Vec3 corner[3];
    std::uint32_t index[3];
    int primitive = 0;
};

// The surface point seen by one atlas pixel. `valid` stays false where no triangle reaches, and
// such pixels cast no rays.
struct Sample {
    Vec3 position{};
    Vec3 normal{};
    Vec3 axisU{}, axisV{};
    float texel = 0;
    bool valid = false;
};

// Rounds a plane to whole steps so that float noise between coplanar triangles does not split
// them: 1/200 for each part of the normal, 2 cm for the distance. A floor at height 3 gives (0,
// 200, 0, 150). A face turned the other way gets other signs, so the two sides of a thin wall stay
// apart.
std::tuple<int, int, int, int> PlaneKey(Vec3 normal, Vec3 point) {
    const float distance = glm::dot(normal, point);
    return {int(std::lround(normal.x * 200)), int(std::lround(normal.y * 200)), int(std::lround(normal.z * 200)),
            int(std::lround(distance * 50))};
}

// Makes two unit axes in the plane, with u, v and the normal right-handed. The helper changes for
// floors and ceilings because a cross product with a nearly parallel vector would shrink toward
// zero. A wall facing +z gets u = +x and v = +y.
void Basis(Vec3 normal, Vec3& u, Vec3& v) {
    const Vec3 helper = std::abs(normal.y) > 0.9f ? Vec3(0, 0, 1) : Vec3(0, 1, 0);
    u = glm::normalize(glm::cross(helper, normal));
    v = glm::cross(normal, u);
}

/// Directions spread over the hemisphere about +z, denser toward the pole as the cosine asks.
std::vector<Vec3> CosineDirections(int count) {
    std::vector<Vec3> directions;
    const float golden = 2.39996323f;
    for (int i = 0; i < count; ++i) {
        // The square root gives every direction an equal share of the unit disc. Lifting the disc
        // onto the hemisphere then yields the cosine density, so the rays can be averaged without
        // weights. With 24 directions the first has r = 0.14 and z = 0.99, the last r = 0.99 and z
        // = 0.14.
        const float r = std::sqrt((float(i) + 0.5f) / float(count));
        const float angle = float(i) * golden;
        directions.emplace_back(r * std::cos(angle), r * std::sin(angle), std::sqrt(std::max(0.0f, 1 - r * r)));
    }
    return directions;
}

// Scrambles the bits into a repeatable number from 0 up to but not including 1. Keeping 24 bits
// lets the float hold the value exactly, so it cannot round up to 1.
float Hash(std::uint32_t value) {
    value ^= value >> 16;
    value *= 0x7feb352dU;
    value ^= value >> 15;
    value *= 0x846ca68bU;
    value ^= value >> 16;
    return float(value & 0xffffff) / float(0x1000000);
}

Vec3 Mix(Color a, Color b, float t) {
    return a.Rgb() + (b.Rgb() - a.Rgb()) * t;
}

}  // namespace

Image BakeLightmap(std::span<LightmapTarget> targets, const RayScene& scene, const LightSettings& settings) {
    // Triangles in world space, and charts of the faces that share a plane.
    std::vector<std::vector<WorldTriangle>> triangles(targets.size());
    std::vector<Chart> charts;
    for (std::size_t t = 0; t < targets.size(); ++t) {
        const Mesh& mesh = *targets[t].mesh;
        const Mat4& transform = targets[t].transform;
        // One map per target, so a chart never spans two meshes, whose texel sizes may differ.
        std::map<std::tuple<int, int, int, int>, int> chartOfPlane;
        for (std::size_t p = 0; p < mesh.primitives.size(); ++p) {
            const auto& indices = mesh.primitives[p].indices;
            for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
                WorldTriangle triangle;
                triangle.primitive = int(p);
                for (int k = 0; k < 3; ++k) {
                    triangle.index[k] = indices[i + std::size_t(k)];
                    triangle.corner[k] = Vec3(transform * Vec4(mesh.vertices[triangle.index[k]].position, 1));
                }
                const Vec3 face = FaceNormal(triangle.corner[0], triangle.corner[1], triangle.corner[2]);
                const float area = glm::length(face);
                // A sliver has no dependable normal. As the index lists are rebuilt from the
                // charts, a triangle skipped here also drops out of the mesh.
                if (area < 1e-8f) continue;
                const Vec3 normal = face / area;
                const auto key = PlaneKey(normal, triangle.corner[0]);
                // The value offered is the index the new chart will have once pushed; for a known
                // plane it is ignored and the old index comes back.
                auto [at, added] = chartOfPlane.try_emplace(key, int(charts.size()));
                if (added) {
                    Chart chart;
                    chart.target = int(t);
                    chart.normal = normal;
                    Basis(normal, chart.axisU, chart.axisV);
                    // Inside-out bounds, so the first corner sets both ends.
                    chart.min = Vec2(1e30f);
                    chart.max = Vec2(-1e30f);
                    charts.push_back(chart);
                }
                Chart& chart = charts[std::size_t(at->second)];
                for (const Vec3 corner : triangle.corner) {
                    const Vec2 projected(glm::dot(corner, chart.axisU), glm::dot(corner, chart.axisV));
                    chart.min = glm::min(chart.min, projected);
                    chart.max = glm::max(chart.max, projected);
                }
                chart.triangles.push_back(int(triangles[t].size()));
                triangles[t].push_back(triangle);
            }
        }
    }
    // With no usable face the meshes are left untouched and not marked lightmapped.
    if (charts.empty()) return Image(4, 4, Color{0.5f, 0.5f, 0.5f, 1});

    // Pack, coarsening the whole atlas until it fits.
    const int size = settings.atlasSize;
    float coarsen = 1;
    std::optional<std::vector<RectPacker::Placement>> placements;
    for (int attempt = 0; attempt < 24 && !placements; ++attempt) {
        // All charts coarsen together, which keeps the targets' relative sharpness. The last of
        // the 24 tries uses pixels about 66 times as large as asked.
        if (attempt > 0) coarsen *= 1.2f;
        std::vector<glm::ivec2> sizes;
        for (Chart& chart : charts) {
            const float texel = targets[std::size_t(chart.target)].texelSize * coarsen;
            const Vec2 extent = (chart.max - chart.min) / texel;
            // One pixel more than the number of steps, since the extremes sit on pixel centres: 10
            // m at 0.5 m a pixel is 20 steps and 21 pixels. At least 2 keeps `size - 1` above zero
            // for the scale below.
            chart.size = {std::max(2, int(std::ceil(extent.x)) + 1), std::max(2, int(std::ceil(extent.y)) + 1)};
            sizes.push_back(chart.size);
        }
        placements = RectPacker::Pack(sizes, {size, size}, 2);
    }
    // Thrown before any mesh has been changed.
    if (!placements) throw std::runtime_error("lightmap: the charts do not fit the atlas");
    for (std::size_t c = 0; c < charts.size(); ++c) charts[c].place = {(*placements)[c].x, (*placements)[c].y};

    // New vertices, one set per chart, with atlas coordinates; and the pixels each chart covers.
    std::vector<Sample> samples(std::size_t(size) * std::size_t(size));
    std::vector<std::vector<Vertex>> vertices(targets.size());
    std::vector<std::vector<std::vector<std::uint32_t>>> indices(targets.size());
    for (std::size_t t = 0; t < targets.size(); ++t) indices[t].resize(targets[t].mesh->primitives.size());
    for (const Chart& chart : charts) {
        const auto t = std::size_t(chart.target);
        const Mesh& mesh = *targets[t].mesh;
        const float texel = targets[t].texelSize * coarsen;
        // Stretch the chart so that its extremes fall on the centres of its outer pixels.
        const Vec2 extent = glm::max(chart.max - chart.min, Vec2(1e-4f));
        // Pixels per metre for each axis. In the 10 m example this is 20 / 10 = 2, so the chart
        // runs from `place` + 0.5 to `place` + 20.5. The floor on `extent` avoids dividing by
        // zero.
        const Vec2 scale = (Vec2(chart.size) - 1.0f) / extent;
        const auto toPixel = [&](Vec3 world) {
            const Vec2 projected(glm::dot(world, chart.axisU), glm::dot(world, chart.axisV));
            return Vec2(chart.place) + 0.5f + (projected - chart.min) * scale;
        };
        // Fresh for each chart: a vertex used by two charts needs two `uv1` values and so is
        // copied, while triangles within one chart go on sharing it.
        std::map<std::uint32_t, std::uint32_t> remap;
        for (const int index : chart.triangles) {
            const WorldTriangle& triangle = triangles[t][std::size_t(index)];
            Vec2 pixel[3];
            for (int k = 0; k < 3; ++k) {
                pixel[k] = toPixel(triangle.corner[k]);
                const auto [at, added] = remap.try_emplace(triangle.index[k], std::uint32_t(vertices[t].size()));
                if (added) {
                    // The copy keeps the mesh's own untransformed position; world space serves
                    // only the bake.
                    Vertex vertex = mesh.vertices[triangle.index[k]];
                    vertex.uv1 = pixel[k] / float(size);
                    vertices[t].push_back(vertex);
                }
                indices[t][std::size_t(triangle.primitive)].push_back(at->second);
            }
            // Pixels whose centres lie in the triangle, or within half a pixel of it.
            const Vec2 low = glm::floor(glm::min(pixel[0], glm::min(pixel[1], pixel[2])) - 0.5f);
            const Vec2 high = glm::ceil(glm::max(pixel[0], glm::max(pixel[1], pixel[2])) + 0.5f);
            const float twiceArea = (pixel[1].x - pixel[0].x) * (pixel[2].y - pixel[0].y) -
                                    (pixel[2].x - pixel[0].x) * (pixel[1].y - pixel[0].y);
            // Too thin to cover pixels. Its indices are already stored, so it stays in the mesh.
            if (std::abs(twiceArea) < 1e-9f) continue;
            for (int y = std::max(0, int(low.y)); y < std::min(size, int(high.y)); ++y) {
                for (int x = std::max(0, int(low.x)); x < std::min(size, int(high.x)); ++x) {
                    // Keeps the half-pixel margin from spilling into a neighbouring chart.
                    if (x < chart.place.x || y < chart.place.y || x >= chart.place.x + chart.size.x ||
                        y >= chart.place.y + chart.size.y)
                        continue;
                    const Vec2 centre(float(x) + 0.5f, float(y) + 0.5f);
                    // Dividing by the signed area makes the weights positive inside for either
                    // winding. The edge opposite a corner gives that corner's weight.
                    const auto edge = [&](Vec2 a, Vec2 b) {
                        return ((b.x - a.x) * (centre.y - a.y) - (centre.x - a.x) * (b.y - a.y)) / twiceArea;
                    };
                    const float w0 = edge(pixel[1], pixel[2]);
                    const float w1 = edge(pixel[2], pixel[0]);
                    const float w2 = 1 - w0 - w1;
                    // Half a pixel expressed as a weight. For a right triangle with legs of 10
                    // pixels, `twiceArea` is 100 and the slack -0.05; tiny triangles stop at -0.5.
                    const float slack = -0.5f / std::max(1.0f, std::sqrt(std::abs(twiceArea)));
                    const bool inside = w0 >= 0 && w1 >= 0 && w2 >= 0;
                    Sample& sample = samples[std::size_t(y) * std::size_t(size) + std::size_t(x)];
                    // A pixel centre truly inside a triangle overwrites what is there, but a near
                    // miss only fills an empty pixel, so the order of triangles cannot let a
                    // margin replace a proper hit.
                    if (!inside && (sample.valid || w0 < slack || w1 < slack || w2 < slack)) continue;
                    // Clamping pulls a near miss back onto the triangle's edge, so its rays do not
                    // start beyond the surface. The weights added up to 1 and clamping only raises
                    // them, so `sum` cannot be zero.
                    const float c0 = std::max(w0, 0.0f), c1 = std::max(w1, 0.0f), c2 = std::max(w2, 0.0f);
                    const float sum = c0 + c1 + c2;
                    sample.position =
                        (triangle.corner[0] * c0 + triangle.corner[1] * c1 + triangle.corner[2] * c2) / sum;
                    sample.normal = chart.normal;
                    sample.axisU = chart.axisU;
                    sample.axisV = chart.axisV;
                    sample.texel = texel;
                    sample.valid = true;
                }
            }
        }
    }
    // Only now may the meshes change, since the charts above still copied from the old vertices.
    for (std::size_t t = 0; t < targets.size(); ++t) {
        Mesh& mesh = *targets[t].mesh;
        mesh.vertices = std::move(vertices[t]);
        for (std::size_t p = 0; p < mesh.primitives.size(); ++p) mesh.primitives[p].indices = std::move(indices[t][p]);
        mesh.lightmapped = true;
    }

    // Light every covered pixel.
    const std::vector<Vec3> hemisphere = CosineDirections(settings.skySamples);
    std::vector<Vec3> light(samples.size(), Vec3(0));
    std::atomic<int> nextRow{0};
    const auto work = [&] {
        // Threads take the next free row, which evens out cheap and costly ones. Each pixel is
        // written by one thread and everything else shared is only read, so no lock is needed. The
        // noise depends on the pixel index, so the thread count does not alter the picture.
        for (int y = nextRow++; y < size; y = nextRow++) {
            for (int x = 0; x < size; ++x) {
                const std::size_t at = std::size_t(y) * std::size_t(size) + std::size_t(x);
                const Sample& sample = samples[at];
                if (!sample.valid) continue;
                const Vec3 n = sample.normal;
                // Starts a little off the surface, so that rays do not hit the face they leave.
                const Vec3 origin = sample.position + n * 0.03f;
                float sun = 0;
                const float facing = glm::dot(n, settings.sunToward);
                if (facing > 0) {
                    for (int s = 0; s < settings.sunSamples; ++s) {
                        // Spreads the sun rays across the pixel's own footprint, up to half a
                        // texel each way, which softens shadow edges. The two axes use different
                        // seeds so the offsets do not line up.
                        const float ju = (Hash(std::uint32_t(at * 31 + std::size_t(s) * 7)) - 0.5f) * sample.texel;
                        const float jv = (Hash(std::uint32_t(at * 17 + std::size_t(s) * 13 + 5)) - 0.5f) * sample.texel;
                        const Vec3 from = origin + sample.axisU * ju + sample.axisV * jv;
                        if (!scene.Occluded(from, settings.sunToward, 600)) sun += 1;
                    }
                    // The unblocked share times the cosine: 3 of 4 rays through at `facing` 0.8
                    // gives 0.6.
                    sun = sun / float(settings.sunSamples) * facing;
                }
                // Sky seen from the surface, each ray turned by a per-pixel angle so that banding becomes grain.
                const float spin = Hash(std::uint32_t(at * 7 + 3)) * 6.2831853f;
                const float cs = std::cos(spin), sn = std::sin(spin);
                float open = 0;
                Vec3 bounced(0);
                for (const Vec3 d : hemisphere) {
                    // Turning about the pole leaves `d.z` as it was, so the cosine spread
                    // survives.
                    const Vec2 turned(d.x * cs - d.y * sn, d.x * sn + d.y * cs);
                    const Vec3 direction = glm::normalize(sample.axisU * turned.x + sample.axisV * turned.y + n * d.z);
                    const float hit = scene.Hit(origin, direction, settings.occlusionDistance);
                    if (hit < 0) {
                        open += 1;
                    } else {
                        // Near walls darken more than far ones.
                        const float near = hit / settings.occlusionDistance;
                        // With a distance of 10, a hit at 5 counts as 0.125 open and brings back
                        // 0.75 of the bounce colour; a miss counts as 1.
                        open += near * near * 0.5f;
                        bounced += settings.bounce.Rgb() * (1 - near * 0.5f);
                    }
                }
                open /= float(hemisphere.size());
                bounced /= float(hemisphere.size());
                // Maps the normal's height from -1..1 to 0..1: ceilings take the ground colour,
                // floors the sky colour, walls an even mix.
                const Vec3 ambient = Mix(settings.ambientGround, settings.ambientSky, n.y * 0.5f + 0.5f) * open;
                light[at] = ambient + bounced * 0.5f + settings.sunColor.Rgb() * sun;
            }
        }
    };
    std::vector<std::thread> workers;
    for (int i = 0; i < std::max(1, settings.threads); ++i) workers.emplace_back(work);
    for (std::thread& worker : workers) worker.join();

    // Grow the charts into their padding so that filtering never reads the empty page.
    std::vector<bool> valid(samples.size());
    for (std::size_t i = 0; i < samples.size(); ++i) valid[i] = samples[i].valid;
    for (int pass = 0; pass < 2; ++pass) {
        // Each pass reads the old mask and marks a copy. Marking in place would let a pixel filled
        // a moment ago feed the next, smearing light along the scan instead of growing by one
        // pixel.
        std::vector<bool> grown = valid;
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                const std::size_t at = std::size_t(y) * std::size_t(size) + std::size_t(x);
                if (valid[at]) continue;
                Vec3 sum(0);
                int count = 0;
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = x + dx, ny = y + dy;
                        if (nx < 0 || ny < 0 || nx >= size || ny >= size) continue;
                        const std::size_t near = std::size_t(ny) * std::size_t(size) + std::size_t(nx);
                        if (valid[near]) {
                            sum += light[near];
                            ++count;
                        }
                    }
                }
                if (count > 0) {
                    light[at] = sum / float(count);
                    grown[at] = true;
                }
            }
        }
        valid = std::move(grown);
    }

    Image image(size, size, Color{0.5f, 0.5f, 0.5f, 1});
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const std::size_t at = std::size_t(y) * std::size_t(size) + std::size_t(x);
            if (!valid[at]) continue;
            // Light of 1 is stored as 0.5, and anything from 2 upward clips to full.
            const Vec3 half = glm::clamp(light[at] * 0.5f, Vec3(0), Vec3(1));
            image.Set(x, y, Color{half.x, half.y, half.z, 1});
        }
    }
    return image;
}

}  // namespace bake

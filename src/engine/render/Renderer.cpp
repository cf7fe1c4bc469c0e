#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <span>
#include <tuple>
#include <utility>

#include "engine/base/Log.h"
#include "engine/render/Frustum.h"
#include "engine/render/Gl.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Particles.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/render/SkyClouds.h"
#include "engine/render/Texture.h"
#include "engine/render/VertexLayout.h"
#include "engine/render/Window.h"

namespace engine {
namespace {

/// Meshes of at most this many vertices that draw one after another with one material (the blob shadows of a
/// crowd) are joined into one draw, moved into the world on the CPU.
constexpr int kJoinedVertices = 64;
constexpr float kDegreesPerRadian = 180 / kPi;
const std::string kMainTexture = "_MainTex";

/// Whole pixels from the lower corner (included) to the upper one (not included).
struct PixelBox {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool Empty() const { return x0 >= x1 || y0 >= y1; }
    bool operator==(const PixelBox&) const = default;
};

/// What the covers drawn after a camera leave open of its pixels: a cover that spans the open part from edge to
/// edge, across or up, cuts it back from the side that it reaches, until none does. Only the pixels a whole pixel
/// inside a cover's edge count as hidden, so that neither a smoothed edge nor a filtered one lets the cut show.
PixelBox Uncovered(PixelBox open, float depth, std::span<const ScreenCover> covers) {
    // Moves the near end of the open span [low, high) past a cover spanning [from, to), when the cover reaches it.
    const auto trim = [](int from, int to, int& low, int& high) {
        if (from <= low && to > low) {
            low = std::min(to, high);
            return true;
        }
        if (to >= high && from < high) {
            high = std::max(from, low);
            return true;
        }
        return false;
    };
    for (bool cut = true; cut && !open.Empty();) {
        cut = false;
        for (const ScreenCover& cover : covers) {
            if (cover.depth <= depth) continue;
            const Rect& r = cover.pixels;
            const PixelBox hidden{int(std::ceil(r.x)) + 1, int(std::ceil(r.y)) + 1, int(std::floor(r.x + r.width)) - 1,
                                  int(std::floor(r.y + r.height)) - 1};
            if (hidden.Empty()) continue;
            if (hidden.y0 <= open.y0 && hidden.y1 >= open.y1) cut |= trim(hidden.x0, hidden.x1, open.x0, open.x1);
            if (hidden.x0 <= open.x0 && hidden.x1 >= open.x1) cut |= trim(hidden.y0, hidden.y1, open.y0, open.y1);
            if (open.Empty()) break;
        }
    }
    return open;
}

/// Maps the clip space of a whole viewport to that of a part of it, to cull to the part.
Mat4 CropToPart(const PixelBox& whole, const PixelBox& part) {
    const auto axis = [](int wholeLow, int wholeHigh, int low, int high) {
        // The part's ends in the viewport's normalised coordinates, -1 to 1; they become -1 and 1.
        const float size = float(wholeHigh - wholeLow);
        const float a = 2 * float(low - wholeLow) / size - 1, b = 2 * float(high - wholeLow) / size - 1;
        return std::pair{2 / (b - a), -(a + b) / (b - a)};
    };
    Mat4 crop(1);
    std::tie(crop[0][0], crop[3][0]) = axis(whole.x0, whole.x1, part.x0, part.x1);
    std::tie(crop[1][1], crop[3][1]) = axis(whole.y0, whole.y1, part.y0, part.y1);
    return crop;
}

GLenum DepthFunction(DepthTest test, bool reversed) {
    if (test == DepthTest::Always) return GL_ALWAYS;
    return reversed ? GL_GEQUAL : GL_LEQUAL;
}

void SetVector(int location, Vec4 value, GLenum type) {
    switch (type) {
        case GL_FLOAT: glUniform1f(location, value.x); break;
        case GL_FLOAT_VEC2: glUniform2f(location, value.x, value.y); break;
        case GL_FLOAT_VEC3: glUniform3f(location, value.x, value.y, value.z); break;
        case GL_FLOAT_VEC4: glUniform4f(location, value.x, value.y, value.z, value.w); break;
        case GL_INT: glUniform1i(location, int(value.x)); break;
        default: break;
    }
}

/// The least depth in front of a perspective camera at which any of a box could be in its view, 0 when the box
/// reaches the camera's plane within the view's pyramid: where what is drawn of it comes nearest.
float NearestDepthInView(const CameraView& camera, float aspect, const Bounds& box) {
    const Vec3 forward = camera.Forward(), right = camera.Right(), up = camera.Up();
    Vec3 low(1e30f), high(-1e30f);
    for (int corner = 0; corner < 8; ++corner) {
        const Vec3 at((corner & 1) ? box.max.x : box.min.x, (corner & 2) ? box.max.y : box.min.y,
                      (corner & 4) ? box.max.z : box.min.z);
        const Vec3 d = at - camera.position;
        const Vec3 view(glm::dot(d, right), glm::dot(d, up), glm::dot(d, forward));
        low = glm::min(low, view);
        high = glm::max(high, view);
    }
    // A point in view lies no further aside than its depth times the half-width of the view at unit depth, so a
    // box far aside is seen only where it is deep.
    const auto nearestAside = [](float a, float b) { return a > 0 ? a : b < 0 ? -b : 0.0f; };
    const float halfHeight = std::tan(camera.fieldOfView * 0.5f * kDegToRad), halfWidth = halfHeight * aspect;
    return std::max({low.z, nearestAside(low.x, high.x) / halfWidth, nearestAside(low.y, high.y) / halfHeight, 0.0f});
}

/// The part of a mesh ordered by sides that a camera at `eye` can see the front of: the triangles at either end whose
/// backs it sees are left out. As (first index, count).
std::pair<int, int> RunsInView(const SideRuns& sides, Vec3 eye) {
    // A centimetre of slack, so that a camera on a plane keeps its faces.
    constexpr float kSlack = 0.01f;
    using Facing = SideRuns::Facing;
    // How many triangles at the outer end of a run turn their backs on the camera: one facing +x or +z is seen
    // from beyond its plane, one facing -x, -z or down from short of it.
    const auto hidden = [&](int run) -> int {
        const std::vector<float>& planes = sides.planes[std::size_t(run)];
        const Facing facing = sides.facings[std::size_t(run)];
        const bool beyond = facing == Facing::kPlusX || facing == Facing::kPlusZ;
        const float at = facing == Facing::kPlusX || facing == Facing::kMinusX ? eye.x
                         : facing == Facing::kDown                             ? eye.y
                                                                               : eye.z;
        if (run < SideRuns::kMiddle) {
            return beyond ? int(std::lower_bound(planes.begin(), planes.end(), at + kSlack, std::greater<>()) -
                                planes.begin())
                          : int(std::lower_bound(planes.begin(), planes.end(), at - kSlack) - planes.begin());
        }
        return beyond
                   ? int(planes.end() - std::upper_bound(planes.begin(), planes.end(), at + kSlack))
                   : int(planes.end() - std::upper_bound(planes.begin(), planes.end(), at - kSlack, std::greater<>()));
    };
    const auto triangles = [&](int run) {
        return (sides.starts[std::size_t(run + 1)] - sides.starts[std::size_t(run)]) / 3;
    };
    int begin = sides.starts[SideRuns::kMiddle];
    for (int run = 0; run < SideRuns::kMiddle; ++run) {
        if (const int gone = hidden(run); gone < triangles(run)) {
            begin = sides.starts[std::size_t(run)] + 3 * gone;
            break;
        }
    }
    int end = sides.starts[SideRuns::kMiddle + 1];
    for (int run = SideRuns::kRunCount - 1; run > SideRuns::kMiddle; --run) {
        if (const int gone = hidden(run); gone < triangles(run)) {
            end = sides.starts[std::size_t(run + 1)] - 3 * gone;
            break;
        }
    }
    return {begin, end - begin};
}

}  // namespace

struct Renderer::StateCache {
    Shader::Program* program = nullptr;
    const Material* material = nullptr;
    bool valid = false;
    RenderState state;
};

struct Renderer::Queued {
    const DrawItem* item = nullptr;
    Mesh* mesh = nullptr;
    int submesh = 0;
    const Material* material = nullptr;
    int queue = 0;
    float distance = 0;
    size_t order = 0;
    /// A part of the submesh's indices to draw, when not all of them.
    int firstIndex = 0;
    int indexCount = -1;
};

struct Renderer::Pass {
    const CameraView* camera = nullptr;
    Mat4 view{1};
    Mat4 viewProjection{1};
    Frustum frustum;
    Rect pixels;
    float aspect = 1;
    uint64_t stamp = 0;
};

Renderer::Renderer(Window& window) : window(window), cache(std::make_unique<StateCache>()) {
    const glm::ivec2 size = window.Size();
    screen = std::make_unique<RenderTexture>(size.x, size.y, 24, RenderTextureFormat::Rgba32, window.Samples());
    screen->name = "Screen";
    white = std::make_shared<Texture>(1, 1, Color32(255));
    black = std::make_shared<Texture>(1, 1, Color32(0, 0, 0, 255));
    grey = std::make_shared<Texture>(1, 1, Color32(128, 128, 128, 255));
    bump = std::make_shared<Texture>(1, 1, Color32(128, 128, 255, 255));
    for (Texture* texture : {white.get(), black.get(), grey.get(), bump.get()}) texture->SetMipmaps(false);

    skyShader = Shader::Find("Sky");
    lineShader = Shader::Find("Internal/Lines");
    skyTriangle = std::make_unique<Mesh>();
    skyTriangle->SetPositions({{-1, -1, 0}, {-1, 3, 0}, {3, -1, 0}});
    skyTriangle->SetIndices(0, {0, 1, 2});
    lineMesh = std::make_unique<Mesh>();
    lineMesh->MarkDynamic();

    if (gl::Caps().reversedDepth) gl::ClipControl()(GL_LOWER_LEFT_EXT, GL_ZERO_TO_ONE_EXT);
    glFrontFace(GL_CW);
    glEnable(GL_DEPTH_TEST);
}

Renderer::~Renderer() = default;

Vec2 Renderer::ScreenSize() const {
    return Vec2(window.Size());
}

bool Renderer::ReversedDepth() const {
    return gl::Caps().reversedDepth;
}

void Renderer::Render(const RenderFrame& frame) {
    stats = {};
    frameTime = frame.time;
    particleMeshesUsed = 0;
    joinedMeshesUsed = 0;
    const glm::ivec2 size = glm::max(window.Size(), glm::ivec2(1));
    screen->SetSize(size.x, size.y);
    cache->valid = false;
    cache->program = nullptr;
    cache->material = nullptr;

    // What a mesh without a list reads.
    glVertexAttrib4f(kNormalLocation, 0, 1, 0, 0);
    glVertexAttrib4f(kUv0Location, 0, 0, 0, 0);
    glVertexAttrib4f(kUv1Location, 0, 0, 0, 0);
    glVertexAttrib4f(kColorLocation, 1, 1, 1, 1);
    glVertexAttribI4ui(kJointsLocation, 0, 0, 0, 0);
    glVertexAttrib4f(kWeightsLocation, 1, 0, 0, 0);

    // Cameras of equal depth draw in the order given.
    std::vector<const CameraView*> cameras;
    cameras.reserve(frame.cameras.size());
    for (const CameraView& camera : frame.cameras) {
        if (camera.target == nullptr && camera.depth < frame.coveredBelowDepth) continue;
        cameras.push_back(&camera);
    }
    std::sort(cameras.begin(), cameras.end(), [](const CameraView* a, const CameraView* b) {
        return a->depth != b->depth ? a->depth < b->depth : a < b;
    });
    for (const CameraView* camera : cameras) DrawCamera(*camera, frame);

    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, screen->ResolvedFramebuffer());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, size.x, size.y, 0, 0, size.x, size.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void Renderer::UploadPictures(const Environment& environment) {
    uploads.clear();
    const auto consider = [&](TextureBase* texture) {
        if (texture != nullptr && texture->NeedsUpload()) uploads.push_back(texture);
    };
    const Material* last = nullptr;
    for (const Queued& entry : queue) {
        if (entry.material != last) {
            last = entry.material;
            // Only what the shader samples: a material may hold others for a switch to another shader.
            const auto& textures = entry.material->Textures();
            for (const ShaderProperty& property : entry.material->GetShader()->Properties()) {
                if (property.type != ShaderProperty::Type::Texture) continue;
                if (const auto found = textures.find(property.name); found != textures.end())
                    consider(found->second.get());
            }
        }
        const int lightmap = entry.item != nullptr ? entry.item->lightmapIndex : -1;
        if (lightmap >= 0 && lightmap < int(environment.lightmaps.size()))
            consider(environment.lightmaps[std::size_t(lightmap)].color.get());
    }
    if (uploads.empty()) return;
    std::sort(uploads.begin(), uploads.end());
    uploads.erase(std::unique(uploads.begin(), uploads.end()), uploads.end());
    // A few are read ahead of the one going up, so that the threads are kept busy while few decoded pictures wait.
    constexpr std::size_t kAhead = 4;
    for (std::size_t i = 0; i < uploads.size(); ++i) {
        for (std::size_t next = i; next < std::min(uploads.size(), i + kAhead); ++next) uploads[next]->ReadAhead();
        uploads[i]->GpuTexture();
    }
    // Each upload bound its texture, so the next material binds all of its own again.
    cache->material = nullptr;
}

Image Renderer::ReadScreen() {
    return screen->ReadPixels();
}

void Renderer::Finish() {
    glFinish();
}

void Renderer::DrawCamera(const CameraView& camera, const RenderFrame& frame) {
    RenderTexture& target = camera.target ? *camera.target : *screen;
    Pass pass;
    pass.camera = &camera;
    pass.pixels = camera.PixelRect(ScreenSize());
    const auto x = GLint(std::lround(pass.pixels.x)), y = GLint(std::lround(pass.pixels.y));
    const auto w = GLsizei(std::lround(pass.pixels.width)), h = GLsizei(std::lround(pass.pixels.height));
    const PixelBox whole{x, y, x + w, y + h};
    // On the screen only what the interface leaves open is drawn, and culled to that; the picture there is the same.
    const PixelBox open = camera.target ? whole : Uncovered(whole, camera.depth, frame.covers);
    if (open.Empty() || !target.BindForDrawing()) return;
    stats.cameras += 1;
    pass.aspect = camera.Aspect(ScreenSize());
    pass.view = camera.ViewMatrix();
    pass.viewProjection = camera.GpuProjectionMatrix(pass.aspect, ReversedDepth()) * pass.view;
    const Mat4 crop = open == whole ? Mat4(1) : CropToPart(whole, open);
    pass.frustum = Frustum::FromMatrix(crop * camera.ProjectionMatrix(pass.aspect) * pass.view);
    pass.stamp = ++passStamp;

    glViewport(x, y, w, h);
    glScissor(x, y, w, h);
    glEnable(GL_SCISSOR_TEST);
    Clear(camera, frame.environment);
    if (open != whole) glScissor(open.x0, open.y0, open.x1 - open.x0, open.y1 - open.y0);

    Collect(pass, frame);
    UploadPictures(frame.environment);
    // Opaque draws first, nearest first, so that hidden fragments are rejected before shading.
    const auto firstTransparent =
        std::partition(queue.begin(), queue.end(), [](const Queued& entry) { return entry.queue < kTransparentQueue; });
    std::sort(queue.begin(), firstTransparent, [](const Queued& a, const Queued& b) {
        if (a.queue != b.queue) return a.queue < b.queue;
        return a.distance != b.distance ? a.distance < b.distance : a.order < b.order;
    });
    // Draws at one depth (interface widgets) keep the order they were submitted in.
    std::sort(firstTransparent, queue.end(), [](const Queued& a, const Queued& b) {
        if (a.queue != b.queue) return a.queue < b.queue;
        return a.distance != b.distance ? a.distance > b.distance : a.order < b.order;
    });
    for (auto entry = queue.begin(); entry != firstTransparent; ++entry) Draw(pass, *entry, frame.environment);
    if (camera.clear == ClearMode::Skybox) DrawSky(pass, frame.environment);
    DrawRuns(pass, firstTransparent, queue.end(), frame.environment);
    DrawLines(pass, frame);
}

void Renderer::DrawRuns(const Pass& pass, std::vector<Queued>::iterator first, std::vector<Queued>::iterator last,
                        const Environment& environment) {
    // A small mesh whose draw sets nothing of its own but where it stands. One whose lists live on the GPU alone
    // has no vertices left to count, and draws by itself.
    const auto joinable = [](const Queued& entry) {
        const DrawItem* item = entry.item;
        return item != nullptr && item->bones.empty() && item->lightmapIndex < 0 && !entry.mesh->IsSkinned() &&
               entry.mesh->VertexCount() > 0 && entry.mesh->VertexCount() <= kJoinedVertices;
    };
    for (auto entry = first; entry != last;) {
        auto end = std::next(entry);
        if (joinable(*entry)) {
            while (end != last && end->material == entry->material && joinable(*end)) ++end;
        }
        if (std::distance(entry, end) < 2) {
            Draw(pass, *entry, environment);
            entry = end;
            continue;
        }
        // In the order they were queued, so that blended ones cover each other as they would have apart.
        std::vector<Mesh::Part> parts;
        for (auto member = entry; member != end; ++member)
            parts.push_back({.mesh = member->mesh, .submesh = member->submesh, .transform = member->item->world});
        const Mesh joined = Mesh::Combine(parts, true);
        if (joinedMeshesUsed == joinedMeshes.size()) {
            joinedMeshes.push_back(std::make_unique<Mesh>());
            joinedMeshes.back()->MarkDynamic();
        }
        Mesh& mesh = *joinedMeshes[joinedMeshesUsed++];
        mesh.name = entry->mesh->name + " (joined)";
        mesh.SetPositions(joined.Positions());
        mesh.SetNormals(joined.Normals());
        mesh.SetUv0(joined.Uv0());
        mesh.SetUv1(joined.Uv1());
        mesh.SetColors(joined.Colors());
        mesh.SetIndices(0, joined.Indices(0));
        Queued whole = *entry;
        whole.item = nullptr;
        whole.mesh = &mesh;
        whole.submesh = 0;
        whole.firstIndex = 0;
        whole.indexCount = -1;
        Draw(pass, whole, environment);
        entry = end;
    }
}

void Renderer::Clear(const CameraView& camera, const Environment& environment) {
    if (camera.clear == ClearMode::Nothing) return;
    GLbitfield mask = GL_DEPTH_BUFFER_BIT;
    if (camera.clear != ClearMode::Depth) {
        const Color color = camera.clear == ClearMode::Skybox ? environment.sky.horizon : camera.background;
        glClearColor(color.r, color.g, color.b, color.a);
        mask |= GL_COLOR_BUFFER_BIT;
    }
    glDepthMask(GL_TRUE);
    cache->valid = false;
    glClearDepthf(ReversedDepth() ? 0.0f : 1.0f);
    glClear(mask);
}

void Renderer::Collect(const Pass& pass, const RenderFrame& frame) {
    queue.clear();
    const CameraView& camera = *pass.camera;
    const Vec3 forward = camera.Forward();
    const auto add = [&](const DrawItem* item, Mesh* mesh, int submesh, const Material* material, const Bounds& box,
                         std::pair<int, int> part = {0, -1}) {
        if (!pass.frustum.Intersects(box)) {
            stats.culled += 1;
            return;
        }
        queue.push_back({item, mesh, submesh, material, material->RenderQueue(),
                         glm::dot(box.Center() - camera.position, forward), queue.size(), part.first, part.second});
    };
    // How much of the view's height one metre at one metre's depth covers, to choose the detail by.
    const float heightAtUnitDepth = camera.orthographic ? 0.0f : 1 / std::tan(camera.fieldOfView * 0.5f * kDegToRad);
    // The metres a pixel spans at one metre's depth, at the size the view is drawn.
    const float pixelAtUnitDepth =
        heightAtUnitDepth > 0 && pass.pixels.height > 0 ? 2 / (heightAtUnitDepth * pass.pixels.height) : 0.0f;
    for (const DrawItem& item : frame.items) {
        if (item.mesh == nullptr || item.material == nullptr || !item.material->GetShader()) continue;
        if (!camera.SeesLayer(item.layer) || item.submesh >= item.mesh->SubmeshCount()) continue;
        const Bounds box = item.bounds ? *item.bounds : item.mesh->GetBounds().Transformed(item.world);
        Mesh* mesh = item.mesh;
        if ((item.coarse != nullptr || item.middle != nullptr) && heightAtUnitDepth > 0) {
            const Bounds& size = item.sizeBounds ? *item.sizeBounds : box;
            const float depth = glm::dot(size.Center() - camera.position, forward);
            const float radius = glm::length(size.Size()) * 0.5f;
            const auto fits = [&](const Mesh* detail) { return detail && item.submesh < detail->SubmeshCount(); };
            // Inside or beside its bounds the camera sees all of it.
            if (depth > radius) {
                const float covers = radius * heightAtUnitDepth / depth;
                if (covers < item.coarseBelow && fits(item.coarse)) {
                    mesh = item.coarse;
                } else if (covers < item.middleBelow && fits(item.middle)) {
                    mesh = item.middle;
                }
            }
        }
        const SideRuns* sides = item.sides;
        if (!item.copies.empty() && pixelAtUnitDepth > 0) {
            float nearest = item.parts.empty() ? NearestDepthInView(camera, pass.aspect, box) : 1e30f;
            for (const Bounds& part : item.parts) {
                if (pass.frustum.Intersects(part))
                    nearest = std::min(nearest, NearestDepthInView(camera, pass.aspect, part));
            }
            const float pixel = nearest * pixelAtUnitDepth;
            for (const CoarserCopy& copy : item.copies) {
                if (copy.strays > kCopyStrayPixels * pixel) break;
                if (copy.mesh != nullptr && item.submesh < copy.mesh->SubmeshCount())
                    mesh = copy.mesh, sides = copy.sides;
            }
        }
        // Only a perspective view's faces turn from it by where it stands, and only culled backs can be left out.
        if (sides != nullptr && item.submesh == 0 && !camera.orthographic &&
            item.material->GetShader()->State().cull == CullMode::Back) {
            add(&item, mesh, item.submesh, item.material, box, RunsInView(*sides, camera.position));
        } else {
            add(&item, mesh, item.submesh, item.material, box);
        }
    }
    for (const ParticleDraw& draw : frame.particles) {
        if (draw.buffer == nullptr || draw.material == nullptr || !draw.material->GetShader()) continue;
        if (!camera.SeesLayer(draw.layer) || draw.buffer->Count() == 0) continue;
        const Bounds box = draw.buffer->GetBounds().Transformed(draw.world);
        if (!pass.frustum.Intersects(box)) continue;
        add(nullptr, BuildParticles(pass, draw), 0, draw.material, box);
    }
}

bool Renderer::UseProgram(const Pass& pass, Shader& shader, bool skinned, const Environment& environment,
                          bool untextured) {
    const int variant = (skinned ? Shader::kSkinned : 0) | (untextured ? Shader::kUntextured : 0);
    Shader::Program* program = shader.GetProgram(Shader::Variant(variant));
    if (program == nullptr) return false;
    if (program != cache->program) {
        glUseProgram(program->id.id);
        cache->program = program;
        cache->material = nullptr;
    }
    if (program->frameStamp == pass.stamp) return true;
    program->frameStamp = pass.stamp;
    const CameraView& camera = *pass.camera;
    const auto vec3 = [&](const char* uniform, Vec3 value) {
        if (const int at = program->Location(uniform); at >= 0) glUniform3f(at, value.x, value.y, value.z);
    };
    if (const int at = program->Location("u_ViewProjection"); at >= 0) {
        glUniformMatrix4fv(at, 1, GL_FALSE, &pass.viewProjection[0][0]);
    }
    vec3("u_CameraPosition", camera.position);
    vec3("u_CameraForward", camera.Forward());
    const DirectionalLight& light = environment.light;
    vec3("u_LightToward", -Normalized(light.direction));
    vec3("u_LightColor", light.color.Rgb() * light.intensity);
    vec3("u_AmbientSky", environment.ambientSky.Rgb());
    vec3("u_AmbientGround", environment.ambientGround.Rgb());
    const Fog& fog = environment.fog;
    vec3("u_FogColor", fog.color.Rgb());
    if (const int at = program->Location("u_Fog"); at >= 0) {
        // Linear haze as one multiply-add of the view depth: clear = depth * x + y.
        const float range = std::max(fog.end - fog.start, 0.001f);
        if (fog.enabled) {
            glUniform2f(at, -1 / range, fog.end / range);
        } else {
            glUniform2f(at, 0, 1);
        }
    }
    if (const int at = program->Location("u_Time"); at >= 0) glUniform1f(at, frameTime);
    return true;
}

void Renderer::ApplyState(const RenderState& state) {
    RenderState& current = cache->state;
    const bool all = !cache->valid;
    cache->valid = true;
    if (all || state.blend != current.blend) {
        if (state.blend == BlendMode::Off) {
            glDisable(GL_BLEND);
        } else {
            glEnable(GL_BLEND);
            switch (state.blend) {
                case BlendMode::Alpha:
                    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
                    break;
                case BlendMode::Additive: glBlendFunc(GL_SRC_ALPHA, GL_ONE); break;
                default: glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA); break;
            }
        }
    }
    if (all || state.depthWrite != current.depthWrite) glDepthMask(state.depthWrite ? GL_TRUE : GL_FALSE);
    if (all || state.depthTest != current.depthTest) glDepthFunc(DepthFunction(state.depthTest, ReversedDepth()));
    if (all || state.cull != current.cull) {
        if (state.cull == CullMode::Off) {
            glDisable(GL_CULL_FACE);
        } else {
            glEnable(GL_CULL_FACE);
            glCullFace(state.cull == CullMode::Back ? GL_BACK : GL_FRONT);
        }
    }
    if (all || state.offsetFactor != current.offsetFactor || state.offsetUnits != current.offsetUnits) {
        if (state.offsetFactor == 0 && state.offsetUnits == 0) {
            glDisable(GL_POLYGON_OFFSET_FILL);
        } else {
            glEnable(GL_POLYGON_OFFSET_FILL);
            // Negative values pull toward the camera; with reversed depth nearer means larger.
            const float sign = ReversedDepth() ? -1.0f : 1.0f;
            glPolygonOffset(sign * state.offsetFactor, sign * state.offsetUnits);
        }
    }
    current = state;
}

unsigned Renderer::DefaultTexture(const std::string& kind) {
    Texture& texture = kind == "black" ? *black : kind == "grey" ? *grey : kind == "bump" ? *bump : *white;
    return texture.GpuTexture();
}

void Renderer::BindMaterial(const Material& material) {
    if (cache->material == &material) return;
    cache->material = &material;
    for (const auto& [name, uniform] : cache->program->materialUniforms) {
        if (uniform.textureUnit >= 0) {
            glActiveTexture(GLenum(GL_TEXTURE0 + uniform.textureUnit));
            TextureBase* texture = material.GetTexture(name).get();
            unsigned id = texture != nullptr ? texture->GpuTexture() : 0;
            if (id == 0) id = DefaultTexture(uniform.property ? uniform.property->defaultTexture : "white");
            glBindTexture(GL_TEXTURE_2D, id);
            continue;
        }
        const Vec4* value = material.FindValue(name);
        SetVector(uniform.location, value ? *value : Vec4(0), uniform.type);
    }
}

void Renderer::Draw(const Pass& pass, const Queued& entry, const Environment& environment) {
    Shader& shader = *entry.material->GetShader();
    const DrawItem* item = entry.item;
    const bool skinned = item != nullptr && !item->bones.empty() && entry.mesh->IsSkinned();
    // Without a picture the shader would sample white: its untextured form leaves that out.
    const bool untextured = shader.HasUntexturedForm() && !entry.material->GetTexture(kMainTexture);
    if (!UseProgram(pass, shader, skinned, environment, untextured)) return;
    ApplyState(shader.State());
    BindMaterial(*entry.material);

    Shader::Program& program = *cache->program;
    const Mat4 world = item != nullptr ? item->world : Mat4(1);
    if (const int at = program.Location("u_Model"); at >= 0) glUniformMatrix4fv(at, 1, GL_FALSE, &world[0][0]);
    if (const int at = program.Location("u_NormalMatrix"); at >= 0) {
        const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(world)));
        glUniformMatrix3fv(at, 1, GL_FALSE, &normalMatrix[0][0]);
    }
    if (const int unit = program.Location("u_Lightmap"); unit >= 0) {
        const int index = item != nullptr ? item->lightmapIndex : -1;
        TextureBase* lightmap = index >= 0 && index < int(environment.lightmaps.size())
                                    ? environment.lightmaps[size_t(index)].color.get()
                                    : nullptr;
        glActiveTexture(GLenum(GL_TEXTURE0 + unit));
        const unsigned id = lightmap != nullptr ? lightmap->GpuTexture() : 0;
        glBindTexture(GL_TEXTURE_2D, id != 0 ? id : DefaultTexture("grey"));
        if (const int at = program.Location("u_LightmapST"); at >= 0) {
            const Vec4 st = item != nullptr ? item->lightmapScaleOffset : Vec4(1, 1, 0, 0);
            glUniform4f(at, st.x, st.y, st.z, st.w);
        }
    }
    if (skinned) {
        const size_t count = std::min(item->bones.size(), size_t(Shader::MaxBones()));
        bonePalette.resize(count * 3);
        for (size_t bone = 0; bone < count; ++bone) {
            const Mat4 rows = glm::transpose(item->bones[bone]);
            for (int row = 0; row < 3; ++row) bonePalette[bone * 3 + size_t(row)] = rows[row];
        }
        if (const int at = program.Location("u_Bones"); at >= 0) {
            glUniform4fv(at, GLsizei(bonePalette.size()), &bonePalette[0][0]);
        }
    }
    if (!entry.mesh->BindForDrawing()) return;
    const int whole = entry.mesh->IndexCount(entry.submesh);
    const int first = std::clamp(entry.firstIndex, 0, whole);
    const int indices = entry.indexCount >= 0 ? std::min(entry.indexCount, whole - first) : whole - first;
    if (indices <= 0 && entry.indexCount >= 0) return;  // Every run of it faces away.
    // GL takes the index buffer offset in a pointer argument.
    glDrawElements(GL_TRIANGLES, GLsizei(indices), GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(  // NOLINT(performance-no-int-to-ptr)
                       entry.mesh->IndexOffset(entry.submesh) + std::size_t(first) * sizeof(uint32_t)));
    stats.drawCalls += 1;
    stats.triangles += indices / 3;
    if (listDraws) {
        stats.draws.push_back({.mesh = entry.mesh->name,
                               .material = entry.material->name,
                               .layer = item != nullptr ? item->layer : -1,
                               .triangles = indices / 3});
    }
}

void Renderer::DrawSky(const Pass& pass, const Environment& environment) {
    if (!skyShader || !UseProgram(pass, *skyShader, false, environment)) return;
    ApplyState(skyShader->State());
    cache->material = nullptr;
    Shader::Program& program = *cache->program;
    const CameraView& camera = *pass.camera;
    const float tanHalf = camera.orthographic ? 0.0f : std::tan(camera.fieldOfView * 0.5f * kDegToRad);
    const auto vec3 = [&](const char* uniform, Vec3 value) {
        if (const int at = program.Location(uniform); at >= 0) glUniform3f(at, value.x, value.y, value.z);
    };
    vec3("u_SkyForward", camera.Forward());
    vec3("u_SkyRight", camera.Right() * tanHalf * pass.aspect);
    vec3("u_SkyUp", camera.Up() * tanHalf);
    const Sky& sky = environment.sky;
    vec3("u_SkyZenith", sky.zenith.Rgb());
    vec3("u_SkyHorizon", sky.horizon.Rgb());
    vec3("u_SkyGround", sky.ground.Rgb());
    vec3("u_SunGlow", sky.sunGlow.Rgb());
    vec3("u_CloudColor", sky.cloud.Rgb());
    // Only the puffs that reach into the view, whose corners lie this far from its middle: the rest cover nothing.
    const float corner = std::atan(tanHalf * std::sqrt(1 + pass.aspect * pass.aspect)) * kDegreesPerRadian;
    const std::vector<Vec4> puffs = PuffsInView(CloudPuffs(sky), camera.Forward(), corner);
    if (const int at = program.Location("u_CloudCount"); at >= 0) glUniform1i(at, int(puffs.size()));
    if (const int at = program.Location("u_Clouds"); at >= 0 && !puffs.empty()) {
        glUniform4fv(at, GLsizei(puffs.size()), &puffs[0][0]);
    }
    if (!skyTriangle->BindForDrawing()) return;
    glDrawElements(GL_TRIANGLES, 3, GL_UNSIGNED_INT, nullptr);
    stats.drawCalls += 1;
    if (listDraws) stats.draws.push_back({.mesh = "Sky", .material = "Sky", .layer = -1, .triangles = 0});
}

Mesh* Renderer::BuildParticles(const Pass& pass, const ParticleDraw& draw) {
    if (particleMeshesUsed == particleMeshes.size()) {
        particleMeshes.push_back(std::make_unique<Mesh>());
        particleMeshes.back()->MarkDynamic();
        particleMeshes.back()->name = "Particles";
    }
    Mesh& mesh = *particleMeshes[particleMeshesUsed++];
    const CameraView& camera = *pass.camera;
    const Vec3 right = camera.Right(), up = camera.Up(), forward = camera.Forward();

    std::vector<std::pair<float, const Particle*>> order;
    for (const Particle& particle : draw.buffer->Alive()) {
        order.emplace_back(glm::dot(TransformPoint(draw.world, particle.position) - camera.position, forward),
                           &particle);
    }
    // Far ones first, so that blended billboards cover each other properly.
    std::sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<Vec3> positions;
    std::vector<Vec2> uvs;
    std::vector<Color32> colors;
    std::vector<uint32_t> indices;
    for (const auto& [depth, particle] : order) {
        const Vec3 center = TransformPoint(draw.world, particle->position);
        const float half = particle->Size() * 0.5f;
        const float angle = particle->rotation * kDegToRad;
        const Vec3 along = (right * std::cos(angle) + up * std::sin(angle)) * half;
        const Vec3 across = (up * std::cos(angle) - right * std::sin(angle)) * half;
        const auto base = uint32_t(positions.size());
        positions.insert(positions.end(), {center - along - across, center - along + across, center + along + across,
                                           center + along - across});
        uvs.insert(uvs.end(), {{0, 0}, {0, 1}, {1, 1}, {1, 0}});
        const Color32 color = ToColor32(particle->CurrentColor());
        colors.insert(colors.end(), 4, color);
        indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    mesh.SetPositions(std::move(positions));
    mesh.SetUv0(std::move(uvs));
    mesh.SetColors(std::move(colors));
    mesh.SetIndices(0, std::move(indices));
    return &mesh;
}

void Renderer::DrawLines(const Pass& pass, const RenderFrame& frame) {
    if (frame.lines.empty() || !lineShader) return;
    std::vector<Vec3> positions;
    std::vector<Color32> colors;
    std::vector<uint32_t> indices;
    for (const DebugLine& line : frame.lines) {
        if (!pass.camera->SeesLayer(line.layer)) continue;
        indices.push_back(uint32_t(positions.size()));
        indices.push_back(uint32_t(positions.size() + 1));
        positions.insert(positions.end(), {line.from, line.to});
        colors.insert(colors.end(), 2, ToColor32(line.color));
    }
    if (positions.empty() || !UseProgram(pass, *lineShader, false, frame.environment)) return;
    ApplyState(lineShader->State());
    cache->material = nullptr;
    const Mat4 identity(1);
    if (const int at = cache->program->Location("u_Model"); at >= 0) {
        glUniformMatrix4fv(at, 1, GL_FALSE, &identity[0][0]);
    }
    const auto count = GLsizei(indices.size());
    lineMesh->SetPositions(std::move(positions));
    lineMesh->SetColors(std::move(colors));
    lineMesh->SetIndices(0, std::move(indices));
    if (!lineMesh->BindForDrawing()) return;
    glDrawElements(GL_LINES, count, GL_UNSIGNED_INT, nullptr);
    stats.drawCalls += 1;
    if (listDraws) stats.draws.push_back({.mesh = "Lines", .material = "Lines", .layer = -1, .triangles = 0});
}

}  // namespace engine

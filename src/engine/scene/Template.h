#pragma once

#include <memory>
#include <string_view>

#include "engine/base/Json.h"

// Templates and scenes written as JSON (see docs/architecture.md, "Templates").
namespace engine {

class GameObject;
class Scene;

/// Builds a detached tree from one template node. `file` names it in errors, which throw
/// `std::runtime_error` naming the file and the node.
std::shared_ptr<GameObject> ReadTemplate(const Json& node, std::string_view file);

/// Reads a scene file's objects ({"objects": [node, ...]}) into a scene.
void ReadScene(const Json& scene, std::string_view file, Scene& into);

/// Lets templates load through `Resources` as `GameObject`s from ".json" files.
void AddTemplateLoader();

}  // namespace engine

/*
 * Builds trees of game objects from JSON, for templates and for scenes. `MakeNode` creates an
 * object or copies an included template, and `ApplyNode` lays the node's keys over it, going on
 * into children and overrides. One `FileContext` travels through the whole read: it holds the
 * place being read, for error messages, and the references that fields ask for, which are resolved
 * only once a root's tree is complete. Its `Fail` ends the read with an exception that names file
 * and node.
 */
#include "engine/scene/Template.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>
#include <unordered_set>

#include "engine/base/Files.h"
#include "engine/base/Text.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneRuntime.h"
#include "engine/scene/TypeBuilder.h"

namespace engine {
namespace {

/// Reads one file: knows where it is, and resolves references once the whole tree stands.
class FileContext final : public LoadContext {
public:
    explicit FileContext(std::string_view file) : file(file) {}

    // An error reads like `lamp.json: /Arm/Bulb: unknown key "x"`. The node is empty at a
    // template's root and then shows as "/".
    [[noreturn]] void Fail(std::string_view message) const override {
        throw std::runtime_error(fmt::format("{}: {}: {}", file, node.empty() ? "/" : node, message));
    }

    void DeferReference(std::string path, std::function<void(GameObject*)> assign) override {
        // Holder and node are stored because both will have moved on by the time the reference is
        // resolved. The holder is a plain pointer, so the tree must stay alive until `ResolveAll`.
        pending.push_back({std::move(path), holder, node, std::move(assign)});
    }

    std::shared_ptr<void> LoadAsset(std::type_index type, const std::string& path) override {
        try {
            return Resources::LoadOrThrow(type, path);
        } catch (const std::exception& error) {
            Fail(fmt::format("asset \"{}\": {}", path, error.what()));
        }
    }

    void ResolveAll(GameObject& root) {
        for (auto& p : pending) {
            // Set back to where the reference was read, so that a failure names that place.
            node = p.node;
            GameObject* found = Resolve(root, *p.holder, p.path);
            if (!found) Fail(fmt::format("reference \"{}\" leads nowhere", p.path));
            p.assign(found);
        }
        // A scene calls this after each root with the same context; entries left here would be
        // resolved again, against the next root.
        pending.clear();
    }

    std::string file;
    std::string node;
    GameObject* holder = nullptr;
    /// The objects of this file that name their own layer; a layer passed down from a parent stops at them.
    std::unordered_set<const GameObject*> namedLayer;

private:
    struct Pending {
        std::string path;
        GameObject* holder;
        std::string node;
        std::function<void(GameObject*)> assign;
    };

    // With "/Arm/Bulb" the search for "Arm/Bulb" starts at the root, "/" is the root itself, and
    // "Bulb" is sought from the object that holds the reference. "res:lamp.json" gives the loaded
    // template `lamp.json` instead of an object of this tree.
    GameObject* Resolve(GameObject& root, GameObject& from, std::string_view path) {
        if (path.starts_with("res:")) {
            auto asset = Resources::Load<GameObject>(path.substr(4));
            return asset.get();
        }
        if (path.starts_with('/')) {
            path.remove_prefix(1);
            return path.empty() ? &root : root.FindChild(path);
        }
        return from.FindChild(path);
    }

    std::vector<Pending> pending;
};

/// The n-th component of a type named so ("Type" or "Type#2"), among those of the object.
Component* NthComponent(GameObject& object, const TypeInfo& type, int n) {
    for (const auto& component : object.Components()) {
        // The type must match exactly, so a derived type does not count. Only a match lowers `n`:
        // with 2, the first match leaves 1, and the second reaches 0 and is returned.
        if (TypeRegistry::Get().OfObject(*component) == &type && --n == 0) return component.get();
    }
    return nullptr;
}

void ApplyComponents(GameObject& object, const Json& components, FileContext& context) {
    if (!components.is_object()) context.Fail("\"components\" must be an object");
    for (const auto& [key, fields] : components.items()) {
        // "Light#2" gives the type "Light" and the number 2. A plain "Light" keeps the number 1,
        // since `substr` up to `npos` takes the whole key.
        const auto hash = key.find('#');
        const std::string typeName = key.substr(0, hash);
        int n = 1;
        if (hash != std::string::npos) {
            const auto parsed = ParseInt(std::string_view(key).substr(hash + 1));
            if (!parsed || *parsed < 1) context.Fail(fmt::format("\"{}\" has a bad number", key));
            n = *parsed;
        }
        const TypeInfo* type = TypeRegistry::Get().Find(typeName);
        if (!type || !type->IsComponent()) context.Fail(fmt::format("unknown component type \"{}\"", typeName));
        Component* component = NthComponent(object, *type, n);
        // Null removes a component, such as one that came with an included template.
        if (fields.is_null()) {
            if (!component) context.Fail(fmt::format("there is no {} to drop", key));
            SceneRuntime::Get().DestroyImmediate(component);
            continue;
        }
        if (!fields.is_object()) context.Fail(fmt::format("the fields of {} must be an object", key));
        if (!component) {
            // The object's own transform is used rather than a second one being made, even for
            // "Transform#2".
            if (type->Type() == typeid(Transform)) {
                component = object.GetTransform();
            } else {
                auto made = type->CreateComponent();
                if (!made) context.Fail(fmt::format("{} cannot be made", typeName));
                component = object.AddComponent(std::move(made));
            }
        }
        for (const auto& [fieldName, value] : fields.items()) {
            const FieldInfo* field = type->FindField(fieldName);
            if (!field) context.Fail(fmt::format("{} has no field \"{}\"", typeName, fieldName));
            if (!field->read) context.Fail(fmt::format("{}.{} cannot be written", typeName, fieldName));
            // The field may belong to a base type, so the pointer is cast to the type that
            // declares it.
            field->read(type->CastTo(component, *field->declaringType), &value, context);
        }
    }
}

void ApplyNode(GameObject& object, const Json& node, FileContext& context);

/// Gives an object and its descendants a layer, except the subtrees below an object that names its own.
void PassLayerDown(GameObject& object, int layer, const FileContext& context) {
    // The object itself is set without a look at `namedLayer`, so a caller passing a parent's
    // layer has to check that first.
    object.SetLayer(layer);
    for (const auto& child : object.Children()) {
        if (!context.namedLayer.contains(child.get())) PassLayerDown(*child, layer, context);
    }
}

std::shared_ptr<GameObject> MakeNode(const Json& node, FileContext& context) {
    std::shared_ptr<GameObject> object;
    // A node that is not a JSON object has no "include" to find, so it goes on to `ApplyNode`,
    // which rejects it.
    if (const auto it = node.find("include"); it != node.end()) {
        if (!it->is_string()) context.Fail("\"include\" must be a path");
        auto base = Resources::Load<GameObject>(it->get<std::string>());
        if (!base) context.Fail(fmt::format("included template \"{}\" cannot be loaded", it->get<std::string>()));
        // The node's keys are applied to a copy, so the loaded template stays as it is.
        object = SceneRuntime::CopyDetached(*base);
    } else {
        object = GameObject::CreateDetached();
    }
    ApplyNode(*object, node, context);
    return object;
}

void ApplyNode(GameObject& object, const Json& node, FileContext& context) {
    if (!node.is_object()) context.Fail("a node must be an object");
    const std::string outer = context.node;
    // The name is set before the path is extended, so messages show the new one. Only nested nodes
    // add to the path: a template's root adds nothing, and its child Arm becomes "/Arm".
    if (const auto it = node.find("name"); it != node.end()) object.SetName(it->get<std::string>());
    GameObject* outerHolder = context.holder;
    if (outerHolder) context.node = outer + "/" + object.GetName();
    context.holder = &object;

    static const std::set<std::string, std::less<>> kKeys = {
        "name", "include", "active", "layer", "position", "rotation", "scale", "components", "children", "overrides"};
    for (const auto& [key, value] : node.items()) {
        if (!kKeys.contains(key)) context.Fail(fmt::format("unknown key \"{}\"", key));
    }
    try {
        if (const auto it = node.find("active"); it != node.end()) object.SetActive(it->get<bool>());
        if (const auto it = node.find("layer"); it != node.end()) {
            // An index or a name; whatever the name gives has to pass the same range check.
            const int layer = it->is_number() ? ReadNumber<int>(*it) : Layers::FromName(it->get<std::string>());
            if (layer < 0 || layer >= Layers::kCount) context.Fail(fmt::format("unknown layer {}", it->dump()));
            // Noted before this returns, because the parent of a new child passes its own layer
            // down afterwards and must leave this object alone.
            context.namedLayer.insert(&object);
            PassLayerDown(object, layer, context);
        }
        if (const auto it = node.find("position"); it != node.end())
            object.GetTransform()->SetLocalPosition(ReadVec3(*it));
        if (const auto it = node.find("rotation"); it != node.end())
            object.GetTransform()->SetLocalRotation(ReadRotation(*it));
        if (const auto it = node.find("scale"); it != node.end()) object.GetTransform()->SetLocalScale(ReadVec3(*it));
    } catch (const nlohmann::json::exception& error) {
        context.Fail(error.what());
    } catch (const std::runtime_error& error) {
        // `Fail` throws a `runtime_error` too, and its text already starts with the file. It goes
        // on unchanged, so the place is not added twice.
        if (std::string_view(error.what()).starts_with(context.file)) throw;
        context.Fail(error.what());
    }
    if (const auto it = node.find("components"); it != node.end()) ApplyComponents(object, *it, context);
    if (const auto it = node.find("children"); it != node.end()) {
        if (!it->is_array()) context.Fail("\"children\" must be a list");
        // The files that the children include are read side by side while the first children are made.
        for (const Json& childNode : *it) {
            // Malformed children are only skipped here; the loop below reports them.
            const auto include = childNode.is_object() ? childNode.find("include") : childNode.end();
            if (include != childNode.end() && include->is_string())
                Resources::ReadAhead(typeid(GameObject), include->get<std::string>());
        }
        for (const Json& childNode : *it) {
            const auto name = childNode.find("name");
            GameObject* existing =
                name != childNode.end() && name->is_string() ? object.FindChild(name->get<std::string>()) : nullptr;
            // A node named like a direct child that is already there, for example from an include,
            // changes that child in place. The parent check turns down a match deeper in the tree,
            // and a node with its own "include" makes a new child.
            if (existing && existing->GetParent() == &object && !childNode.contains("include")) {
                ApplyNode(*existing, childNode, context);
                continue;
            }
            auto child = MakeNode(childNode, context);
            // Read before the child is attached and set again after, so attaching cannot change
            // the child's own flag.
            const bool active = child->IsActiveSelf();
            child->GetTransform()->SetParent(object.GetTransform(), false);
            child->SetActive(active);
            // A layer named inside an included file is not in this context's set, so the parent's
            // layer replaces it unless the including node names one.
            if (!context.namedLayer.contains(child.get())) PassLayerDown(*child, object.GetLayer(), context);
        }
    }
    if (const auto it = node.find("overrides"); it != node.end()) {
        if (!it->is_object()) context.Fail("\"overrides\" must be an object");
        for (const auto& [path, change] : it->items()) {
            // Overrides come after the children, so a path may lead to a child made just above as
            // well as to one from an include.
            GameObject* target = object.FindChild(path);
            if (!target) context.Fail(fmt::format("override \"{}\" names no object", path));
            const std::string here = context.node;
            const auto slash = path.rfind('/');
            // For "Arm/Bulb" the node becomes `here` plus "/Arm", and `ApplyNode` adds "/Bulb"
            // itself.
            if (slash != std::string::npos) context.node = here + "/" + path.substr(0, slash);
            ApplyNode(*target, change, context);
            context.node = here;
        }
    }
    context.node = outer;
    context.holder = outerHolder;
}

std::shared_ptr<GameObject> ReadRoot(const Json& node, std::string_view file, FileContext& context) {
    // The root's name defaults to the file's.
    Json named = node;
    if (named.is_object() && !named.contains("name")) {
        // "props/lamp.json" gives "lamp", and so does "lamp.v2.json", as the name ends at the
        // first dot. Without a slash, `npos + 1` wraps to 0 and the whole path is taken. This
        // default also replaces the name of an included root.
        const std::string_view stem = file.substr(file.rfind('/') + 1);
        named["name"] = std::string(stem.substr(0, stem.find('.')));
    }
    return MakeNode(named, context);
}

}  // namespace

std::shared_ptr<GameObject> ReadTemplate(const Json& node, std::string_view file) {
    FileContext context(file);
    auto root = ReadRoot(node, file, context);
    // References have to be in place before the tree is handed out, since an include copies it,
    // and the copy's references are taken from it.
    context.ResolveAll(*root);
    return root;
}

void ReadScene(const Json& scene, std::string_view file, Scene& into) {
    FileContext context(file);
    const Json* objects = scene.is_array() ? &scene : scene.contains("objects") ? &scene["objects"] : nullptr;
    if (!objects || !objects->is_array()) context.Fail("a scene is a list of \"objects\"");
    std::vector<std::shared_ptr<GameObject>> roots;
    for (const Json& node : *objects) {
        roots.push_back(MakeNode(node, context));
        // Resolved root by root, so a path with a leading '/' starts at its own root and does not
        // reach the scene's other roots.
        context.ResolveAll(*roots.back());
    }
    // Roots are added only after all of them have been read, so a failure above adds none to the
    // scene.
    for (auto& root : roots) into.AddRoot(std::move(root));
}

void AddTemplateLoader() {
    Resources::AddLoader<GameObject>({".json"}, [](const std::filesystem::path& file, const std::string& path) {
        const auto text = ReadFile(file);
        if (!text) throw std::runtime_error("cannot be read");
        // `ReadTemplate` gets the resource path rather than the path on disk, so that one appears
        // in its errors and gives the root its default name.
        return ReadTemplate(ParseJson(*text, file.string()), path);
    });
}

}  // namespace engine

#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Json.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RegisterPhysicsTypes.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneRuntime.h"
#include "engine/scene/Script.h"
#include "engine/scene/Template.h"

namespace engine {

/// Writes down every contact and overlap hook it hears, as "hook other".
class ContactLog : public Script {
public:
    void OnContactEnter(const Contact& c) override { Note("contact-enter", c.GetGameObject()); }
    void OnContactStay(const Contact&) override { ++stays; }
    void OnContactExit(const Contact& c) override { Note("contact-exit", c.GetGameObject()); }
    void OnOverlapEnter(Collider& other) override { Note("overlap-enter", other.GetGameObject()); }
    void OnOverlapStay(Collider&) override { ++stays; }
    void OnOverlapExit(Collider& other) override { Note("overlap-exit", other.GetGameObject()); }

    static void Reflect(TypeBuilder<ContactLog>& type) { type.Base<Script>(); }

    int Count(const std::string& entry) const { return int(std::count(heard.begin(), heard.end(), entry)); }

    std::vector<std::string> heard;
    int stays = 0;

private:
    void Note(const std::string& hook, const GameObject* other) {
        heard.push_back(hook + " " + (other ? other->GetName() : "?"));
    }
};

/// A runtime on a simulated clock of 50 frames a second, one physics step a frame, with the physics types
/// registered.
class PhysicsSceneTest : public ::testing::Test {
protected:
    PhysicsSceneTest() {
        RegisterPhysicsTypes();
        RegisterType<ContactLog>("ContactLog");
    }

    /// A live copy of a template written as JSON.
    GameObject* Spawn(const std::string& json) {
        const auto tree = ReadTemplate(ParseJson(json, "test"), "test");
        GameObject* object = runtime.Instantiate(*tree);
        object->SetName(tree->GetName());
        return object;
    }

    SceneRuntime runtime{{.simulatedClock = true, .simulatedFrameSeconds = 0.02f}};
};

}  // namespace engine

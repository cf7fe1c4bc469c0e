#pragma once

#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/CoreFixture.h"
#include "data/RegisterDataTypes.h"
#include "data/records/SpawnInfo.h"
#include "engine/scene/Time.h"
#include "framework/RegisterFrameworkTypes.h"
#include "gameplay/npc/AbsSpawnItem.h"
#include "gameplay/npc/NpcServices.h"
#include "gameplay/npc/RegisterNpcTypes.h"

/// A spawn item that notes every rule offered to it, with the frame, and spends it.
class Recorder : public AbsSpawnItem {
public:
    std::vector<std::string> fired;
    std::vector<std::int64_t> frames;
    bool spend = true;

    void OnAITrigger(AbsAITrigger& aiTrigger) override {
        fired.push_back(aiTrigger.aiAction);
        frames.push_back(engine::Time::FrameCount());
        if (spend) aiTrigger.Triggered();
    }
};

/// Spawned items on a simulated clock, found by their row IDs as the mission's spawner finds them.
class NpcTest : public CoreTest {
protected:
    NpcTest() {
        RegisterFrameworkTypes();
        RegisterDataTypes();
        RegisterNpcTypes();
        NpcServices::Get() = NpcServices{};
        AbsSpawnItem::sFindSpawnItem = [this](const std::string& id) -> AbsSpawnItem* {
            const auto found = items.find(id);
            return found == items.end() ? nullptr : found->second.TryGet();
        };
    }
    ~NpcTest() override {
        if (HasFailure()) {
            for (auto level : {engine::LogLevel::Error, engine::LogLevel::Warning, engine::LogLevel::Debug}) {
                for (const std::string& line : log.Lines(level)) std::cerr << line << "\n";
            }
        }
        AbsSpawnItem::sFindSpawnItem = nullptr;
        NpcServices::Get() = NpcServices{};
    }

    /// An item of class `T` made asleep from a row with these rules; `wake` wakes it as the spawner would.
    template <class T = Recorder>
    T& Spawn(const std::string& id, const std::string& aiTriggers, bool wake = true) {
        engine::GameObject* object = engine::GameObject::Create(id).Get();
        object->SetActive(false);
        T* item = object->AddComponent<T>();
        item->spawnInfo = std::make_shared<SpawnInfo>();
        item->spawnInfo->ID = id;
        item->spawnInfo->ai_triggers = aiTriggers;
        items[id] = engine::Ref<AbsSpawnItem>(item);
        if (wake) {
            item->awake = true;
            item->WakeUp();
        }
        return *item;
    }

    static void Send(AbsSpawnItem& item, const std::string& event) {
        const Args messages{engine::Value(event)};
        item.Handle(nullptr, MessageType::OnEventTrigger, &messages);
    }

    std::map<std::string, engine::Ref<AbsSpawnItem>> items;
};

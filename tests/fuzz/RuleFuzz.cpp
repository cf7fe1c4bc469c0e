// A spawn row's rules: "event:action:once" entries between separators, each a time, a notice, an awaited
// event or a condition. Any column text must parse, listen and stop listening cleanly.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>

#include "data/context/GameContext.h"
#include "data/records/SpawnInfo.h"
#include "gameplay/npc/AITrigger.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    GameContext::Instance();
    SpawnInfo row;
    row.ai_triggers.assign(reinterpret_cast<const char*>(data), size);
    try {
        AITriggers triggers;
        triggers.Init(row);
        AITriggers::Notify(row);
        AITriggers::Update(row, 0.5f);
        GameContext::Instance().og_kill_count(1);
        triggers.NextAITrigger(row);
        for (const auto& trigger : triggers.All()) triggers.FindAITriggersByEvent(trigger->aiEvent);
    } catch (const std::exception&) {
        // A condition that does not parse is refused with an error.
    }
    return 0;
}

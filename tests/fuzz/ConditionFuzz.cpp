// Conditions come from the tables and from mission descriptions: any text must parse or be refused with an
// error, and a parsed one must evaluate, without touching memory it does not own.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string_view>

#include "data/context/GameContext.h"
#include "data/context/GameContextBoolExpression.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static GameContext& context = []() -> GameContext& {
        GameContext& made = GameContext::Instance();
        made.OgReset();
        made.og_kill_count(3);
        made.SetKv<std::string>("TMP_TAG", "target");
        return made;
    }();
    (void)context;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        GameContextBoolExpression condition(text);
        condition.Parse();
        condition.Value();
    } catch (const std::exception&) {
        // A malformed text is refused; that is the expected answer.
    }
    return 0;
}

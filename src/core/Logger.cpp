#include "core/Logger.h"

#include "engine/base/Log.h"

#include <memory>
#include <mutex>

namespace {

struct DebugSink {
    std::mutex mutex;
    std::shared_ptr<const Logger::LogAction> action;  // None means the engine's debug log.
};

DebugSink& Sink() {
    static DebugSink sink;
    return sink;
}

// Calls the sink outside the lock, so that a slow sink does not hold up other threads and may log itself.
void HandToSink(std::string_view line) {
    std::shared_ptr<const Logger::LogAction> action;
    {
        DebugSink& sink = Sink();
        const std::lock_guard lock(sink.mutex);
        action = sink.action;
    }
    if (action) {
        (*action)(line);
    } else {
        engine::LogDebug(line);
    }
}

std::string TextOfCurrentError() {
    try {
        throw;
    } catch (const std::exception& error) {
        return error.what();
    } catch (...) {
        return "unknown error";
    }
}

bool IsNameChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '~' ||
           (unsigned char)c >= 0x80;
}

// The position of the bracket that opens the group closed at `close`, scanning backwards.
std::size_t MatchBackwards(std::string_view text, std::size_t close, char opening, char closing) {
    int depth = 0;
    for (std::size_t i = close + 1; i-- > 0;) {
        if (text[i] == closing) ++depth;
        if (text[i] == opening && --depth == 0) return i;
    }
    return std::string_view::npos;
}

// The last name of a qualified name: "auto ns::Gun::Fire" gives "Fire", "bool A::operator<" gives "operator<".
std::string_view LastName(std::string_view head) {
    constexpr std::string_view kOperator = "operator";
    const std::size_t op = head.rfind(kOperator);
    if (op != std::string_view::npos && (op == 0 || !IsNameChar(head[op - 1])) && op + kOperator.size() < head.size() &&
        !IsNameChar(head[op + kOperator.size()])) {
        return head.substr(op);
    }
    if (head.ends_with('>')) {
        const std::size_t open = MatchBackwards(head, head.size() - 1, '<', '>');
        if (open != std::string_view::npos) head = head.substr(0, open);
    }
    std::size_t start = head.size();
    while (start > 0 && IsNameChar(head[start - 1])) --start;
    return head.substr(start);
}

}  // namespace

std::string LogMessage::TextOf(const std::exception_ptr& error) {
    if (!error) return {};
    try {
        std::rethrow_exception(error);
    } catch (...) {
        return TextOfCurrentError();
    }
}

void Logger::E(const LogMessage& message) {
    if constexpr (ERROR) engine::LogError(FormatLine(message.Text(), message.Where()));
}

void Logger::W(const LogMessage& message) {
    if constexpr (WARNING) engine::LogWarning(FormatLine(message.Text(), message.Where()));
}

void Logger::D(const LogMessage& message) {
    if constexpr (!DEBUG) return;
    try {
        HandToSink(FormatLine(message.Text(), message.Where()));
    } catch (...) {
        // A sink that fails still gets the bare message and the reason; a second failure is the caller's.
        const std::string reason = TextOfCurrentError();
        HandToSink(message.Text());
        HandToSink(reason);
    }
}

void Logger::D(const std::function<std::string()>& func) {
    if constexpr (!DEBUG) return;
    try {
        HandToSink(func());
    } catch (...) {
        HandToSink(TextOfCurrentError());
    }
}

Logger::LogAction Logger::SetLogAction(LogAction action) {
    auto next = action ? std::make_shared<const LogAction>(std::move(action)) : nullptr;
    DebugSink& sink = Sink();
    const std::lock_guard lock(sink.mutex);
    std::swap(sink.action, next);
    return next ? *next : LogAction();
}

std::string Logger::FormatLine(std::string_view message, const std::source_location& where) {
    return fmt::format("{},\n File:{}, Line:{}, Method:{}", message, where.file_name(), where.line(),
                       MethodName(where.function_name()));
}

std::string_view Logger::MethodName(std::string_view signature) {
    // Template arguments follow the parameters: "void Pool::Take(T) [T = Bullet]".
    if (signature.ends_with(']')) signature = signature.substr(0, signature.rfind(" ["));
    const std::size_t close = signature.rfind(')');
    if (close == std::string_view::npos) return LastName(signature);
    const std::size_t open = MatchBackwards(signature, close, '(', ')');
    if (open == std::string_view::npos) return signature;
    std::string_view head = signature.substr(0, open);
    const std::string_view name = LastName(head);

    // "auto Gun::Fire()::(anonymous class)::operator()() const" is a lambda in Fire.
    constexpr std::string_view kCall = "::operator()";
    if (name == "operator()" && head.ends_with(")" + std::string(kCall))) {
        head.remove_suffix(kCall.size());
        const std::size_t closure = MatchBackwards(head, head.size() - 1, '(', ')');
        if (closure != std::string_view::npos && head.substr(0, closure).ends_with("::")) {
            const std::string_view outer = MethodName(head.substr(0, closure - 2));
            if (!outer.empty()) return outer;
        }
    }
    return name;
}

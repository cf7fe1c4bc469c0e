#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "devtools/http/AbsHttpServer.h"
#include "engine/scene/Routine.h"

/// The developer's debug server: a page served from the game's assets that shows the screen, lists the player's
/// values and sends taps and changes back. Requests arrive on the listener's threads; everything that touches
/// the game is queued for `DebugServerHelper` to run on the main thread.
class DebugServer : public AbsHttpServer {
public:
    static constexpr int PORT = 12704;
    /// The folder of the page bundle inside the assets.
    static constexpr const char* DIR_ROOT = "/http_debug/";

    /// Calls back with each public player-state value by name, in the order of its type; and sets one from text,
    /// returning false when there is no such value or the text does not fit its type.
    struct ValueTable {
        std::function<void(const std::function<void(const std::string&, const std::string&)>&)> traverse;
        std::function<bool(const std::string& key, const std::string& value)> set;
    };
    /// Where the values come from; the game's context unless replaced (tests do).
    static ValueTable& Values();

    DebugServer();
    explicit DebugServer(int port, std::string host = "127.0.0.1");
    ~DebugServer() override;

    void Process(const std::shared_ptr<HttpExchange>& exchange) override;
    void ResponseFile(const std::shared_ptr<HttpExchange>& exchange) override;
    std::string GetFilePath(std::string_view urlPath) override;

    /// The request body as a JSON object; none without a body, for bad JSON, or for JSON that is no object.
    static std::optional<nlohmann::json> ToDict(const HttpExchange::Request& request);
    /// One file of the page bundle as loaded: its bytes, and whether it could be read at all.
    struct FileBytes {
        std::string bytes;
        bool loaded = false;
    };
    /// Loads one file of the page bundle into `file`.
    static engine::Routine LoadFileBytesC(std::string filePath, std::shared_ptr<FileBytes> file);
    static void TraverseGcKv(const std::function<void(const std::string&, const std::string&)>& onKv);
    /// Runs one command from the page. Throws when the command is malformed or fails.
    static void HandleMethod(const std::optional<nlohmann::json>& map);
    /// The script "/game_context.js" with the current values.
    static std::string GameContextScript();
    /// A text as it may stand between single quotes in a script.
    static std::string ScriptText(std::string_view text);

    /// Ends an exchange that a failed queued item could not answer.
    void ResponseError(const std::shared_ptr<HttpExchange>& exchange);
};

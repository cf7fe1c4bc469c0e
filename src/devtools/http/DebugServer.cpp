#include "devtools/http/DebugServer.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <charconv>

#include "data/context/GameContext.h"
#include "devtools/http/DebugServerHelper.h"
#include "engine/base/Text.h"
#include "engine/bundles/WebLoader.h"
#include "engine/host/Host.h"
#include "engine/scene/Resources.h"

namespace {

std::string BundleRoot() {
    return (engine::Resources::Root() / std::string(DebugServer::DIR_ROOT).substr(1)).string();
}

int ReadInteger(const nlohmann::json& params, const char* name) {
    const auto& member = params.at(name);
    if (!member.is_string()) throw std::runtime_error(fmt::format("\"{}\" must be a text", name));
    const std::string& text = member.get_ref<const std::string&>();
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) {
        throw std::runtime_error(fmt::format("\"{}\" is no integer: \"{}\"", name, text));
    }
    return value;
}

const std::string& ReadText(const nlohmann::json& params, const char* name) {
    const auto& member = params.at(name);
    if (!member.is_string()) throw std::runtime_error(fmt::format("\"{}\" must be a text", name));
    return member.get_ref<const std::string&>();
}

// A list of values for a small page framework of the bundle's own: `new ViewModel({...})` binds `kvs` to the
// element and calls `onKvClick` when a value is edited.
constexpr std::string_view kScriptTemplate =
    "var gameContext = new ViewModel({\r\n"
    "    el: '#game_context',\r\n"
    "    data: {\r\n"
    "        kvs: [\r\n"
    "{0}"
    "        ]\r\n"
    "    },\r\n"
    "    methods: {\r\n"
    "        onKvClick: function (kv) {\r\n"
    "            var data = {method: 'SetKv', params: {key: kv.key, value: kv.value}};\r\n"
    "            sendData(data);\r\n"
    "        }\r\n"
    "    }\r\n"
    "});\r\n";

}  // namespace

namespace {

std::string TextOf(const GameContext::ComparableValue& value) {
    return std::visit(
        [](const auto& v) -> std::string {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, bool>) return v ? "True" : "False";
            if constexpr (std::is_same_v<T, int>) return std::to_string(v);
            if constexpr (std::is_same_v<T, float>) return engine::FormatNumber(v, 7);
            if constexpr (std::is_same_v<T, std::string>) return v;
        },
        value);
}

std::optional<GameContext::ComparableValue> Parse(const std::string& text, int typeIndex) {
    switch (typeIndex) {
        case 0:
            if (auto number = engine::ParseInt(text)) return *number;
            return std::nullopt;
        case 1:
            if (auto number = engine::ParseFloat(text)) return *number;
            return std::nullopt;
        case 2:
            if (auto flag = engine::ParseBool(text)) return *flag;
            return std::nullopt;
        default: return text;
    }
}

/// The player's values are the properties of the game context, in the order of its key table.
DebugServer::ValueTable ContextValues() {
    return {
        [](const auto& onKv) {
            auto& context = GameContext::Instance();
            for (const auto& info : GameContext::Keys()) {
                if (const auto* property = GameContext::FindProperty(info.key)) {
                    onKv(std::string(info.key), TextOf(property->read(context)));
                }
            }
        },
        [](const std::string& key, const std::string& text) {
            const auto* property = GameContext::FindProperty(key);
            if (!property) return false;
            const auto value = Parse(text, property->typeIndex);
            if (!value) return false;
            property->write(GameContext::Instance(), *value);
            return true;
        },
    };
}

}  // namespace

DebugServer::ValueTable& DebugServer::Values() {
    static ValueTable table = ContextValues();
    return table;
}

DebugServer::DebugServer() : DebugServer(PORT) {}

DebugServer::DebugServer(int port, std::string host) : AbsHttpServer(BundleRoot(), port, std::move(host)) {}

DebugServer::~DebugServer() {
    Stop();
}

std::optional<nlohmann::json> DebugServer::ToDict(const HttpExchange::Request& request) {
    if (!request.hasBody) return std::nullopt;
    auto parsed = nlohmann::json::parse(ToString(request), nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) return std::nullopt;
    return parsed;
}

void DebugServer::Process(const std::shared_ptr<HttpExchange>& exchange) {
    const std::string& path = exchange->GetRequest().path;
    Log("Request:" + path);
    if (path == "/method") {
        auto map = ToDict(exchange->GetRequest());
        DebugServerHelper::RunInMainThread([map = std::move(map)] { HandleMethod(map); });
        ResponseNull(exchange);
    } else if (path == "/screen.png") {
        DebugServerHelper::RunInMainThread(
            std::function<engine::Routine()>([] {
                auto* helper = DebugServerHelper::Instance();
                if (!helper) throw std::runtime_error("the debug server's helper has gone");
                return helper->ScreenToPngC();
            }),
            [this, exchange] { ResponseBytes(exchange, DebugServerHelper::ScreenBytes()); }, exchange);
    } else if (path == "/game_context.js") {
        auto script = std::make_shared<std::string>();
        DebugServerHelper::RunInMainThread([script] { *script = GameContextScript(); },
                                           [this, exchange, script] { ResponseString(exchange, *script); }, exchange);
    } else {
        ResponseFile(exchange);
    }
}

std::string DebugServer::GetFilePath(std::string_view urlPath) {
    std::string rest(urlPath.empty() ? urlPath : urlPath.substr(1));
    if (rest.empty()) rest = "index.html";
    const auto relative = PathBelowRoot(rest);
    if (!relative) return {};
    return rootDirectory + (rootDirectory.ends_with('/') ? "" : "/") + relative->string();
}

void DebugServer::ResponseFile(const std::shared_ptr<HttpExchange>& exchange) {
    const std::string path = GetFilePath(exchange->GetRequest().path);
    if (path.empty()) {
        exchange->SetStatus(404);
        EndExchange(exchange);
        return;
    }
    auto file = std::make_shared<FileBytes>();
    DebugServerHelper::RunInMainThread(
        std::function<engine::Routine()>([path, file] { return LoadFileBytesC(path, file); }),
        [this, exchange, path, file] {
            // A file that cannot be read is missing, not an empty page.
            if (!file->loaded) {
                exchange->SetStatus(404);
                EndExchange(exchange);
                return;
            }
            WriteHeaders(
                *exchange, MimeTypeOf(path), file->bytes.size(),
                std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
                    .count());
            exchange->Write(file->bytes);
            EndExchange(exchange);
        },
        exchange);
}

engine::Routine DebugServer::LoadFileBytesC(std::string filePath, std::shared_ptr<FileBytes> file) {
    Log("LoadFileBytesC:" + filePath);
    engine::WebLoader loader(filePath);
    while (!loader.IsDone()) co_yield nullptr;
    file->bytes.clear();
    file->loaded = loader.Error().empty();
    if (!file->loaded) {
        Log(loader.Error());
    } else {
        const auto& loaded = loader.Bytes();
        file->bytes.assign(reinterpret_cast<const char*>(loaded.data()), loaded.size());
    }
}

void DebugServer::TraverseGcKv(const std::function<void(const std::string&, const std::string&)>& onKv) {
    const auto& values = Values();
    if (!values.traverse) throw std::runtime_error("there is no player state to list");
    values.traverse(onKv);
}

std::string DebugServer::GameContextScript() {
    std::string entries;
    TraverseGcKv([&](const std::string& key, const std::string& value) {
        if (value.find('{') != std::string::npos) return;
        entries += fmt::format("{{key:'{0}', value:'{1}'}},\n", ScriptText(key), ScriptText(value));
    });
    std::string script(kScriptTemplate);
    script.replace(script.find("{0}"), 3, entries);
    return script;
}

std::string DebugServer::ScriptText(std::string_view text) {
    std::string escaped;
    escaped.reserve(text.size());
    for (const char c : text) {
        switch (c) {
            case '\\': escaped += "\\\\"; break;
            case '\'': escaped += "\\'"; break;
            case '\r': escaped += "\\r"; break;
            case '\n': escaped += "\\n"; break;
            default: escaped += c;
        }
    }
    return escaped;
}

void DebugServer::HandleMethod(const std::optional<nlohmann::json>& map) {
    if (!map || !map->contains("method") || !map->contains("params") || !(*map)["method"].is_string() ||
        !(*map)["params"].is_object()) {
        throw std::runtime_error("a debug command needs a \"method\" text and a \"params\" object");
    }
    const std::string& method = (*map)["method"].get_ref<const std::string&>();
    const auto& params = (*map)["params"];
    Log("HandleMethod:" + method);
    if (method == "Click") {
        const int x = ReadInteger(params, "x");
        const int y = ReadInteger(params, "y");
        Log(fmt::format("x:{0} y:{1}", x, y));
        const engine::Value arguments[] = {engine::Value(x), engine::Value(y)};
        engine::CallHost("click", arguments);
    } else if (method == "SetKv") {
        const std::string& key = ReadText(params, "key");
        const std::string& value = ReadText(params, "value");
        const auto& values = Values();
        if (!values.set || !values.set(key, value)) {
            throw std::runtime_error(fmt::format("cannot set \"{}\" to \"{}\"", key, value));
        }
    }
}

void DebugServer::ResponseError(const std::shared_ptr<HttpExchange>& exchange) {
    if (exchange->IsClosed()) return;
    exchange->SetStatus(500);
    EndExchange(exchange);
}

#include "devtools/http/AbsHttpServer.h"

#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <stdexcept>

#include "engine/base/Log.h"

namespace {

std::string Lower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) {
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    }
    return lower;
}

/// The name in a "Host" header, without its port: "[::1]:80" names "[::1]".
std::string_view HostName(std::string_view host) {
    if (host.starts_with('[')) {
        const auto close = host.find(']');
        return close == std::string_view::npos ? host : host.substr(0, close + 1);
    }
    return host.substr(0, host.find(':'));
}

/// "localhost", "::1" or an address 127.x.y.z written in digits: "127.0.0.1.example.com" is a name like any other.
bool IsLoopbackName(std::string_view name) {
    if (name == "localhost" || name == "[::1]" || name == "::1") return true;
    if (!name.starts_with("127.")) return false;
    int parts = 1;
    bool digit = false;
    for (const char c : name) {
        if (c == '.') {
            if (!digit) return false;
            ++parts;
            digit = false;
        } else if (c >= '0' && c <= '9') {
            digit = true;
        } else {
            return false;
        }
    }
    return digit && parts == 4;
}

std::int64_t Now() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

}  // namespace

const std::vector<std::string> AbsHttpServer::sIndexFiles = {"index.html", "index.htm", "default.html", "default.htm"};

const std::map<std::string, std::string, std::less<>>& AbsHttpServer::MimeTypeMappings() {
    static const auto table = [] {
        const std::pair<const char*, std::vector<const char*>> groups[] = {
            {"video/x-ms-asf", {".asf", ".asx"}},
            {"video/x-msvideo", {".avi"}},
            {"application/octet-stream",
             {".bin", ".deb", ".dll", ".dmg", ".eot", ".exe", ".img", ".iso", ".msi", ".msm", ".msp"}},
            {"application/x-cocoa", {".cco"}},
            {"application/x-x509-ca-cert", {".crt", ".der", ".pem"}},
            {"text/css", {".css"}},
            {"application/java-archive", {".ear", ".jar", ".war"}},
            {"video/x-flv", {".flv"}},
            {"image/gif", {".gif"}},
            {"application/mac-binhex40", {".hqx"}},
            {"text/x-component", {".htc"}},
            {"text/html", {".htm", ".html", ".shtml"}},
            {"image/x-icon", {".ico"}},
            {"application/x-java-archive-diff", {".jardiff"}},
            {"image/x-jng", {".jng"}},
            {"application/x-java-jnlp-file", {".jnlp"}},
            {"image/jpeg", {".jpeg", ".jpg"}},
            {"application/x-javascript", {".js"}},
            {"text/mathml", {".mml"}},
            {"video/x-mng", {".mng"}},
            {"video/quicktime", {".mov"}},
            {"audio/mpeg", {".mp3"}},
            {"video/mpeg", {".mpeg", ".mpg"}},
            {"application/x-pilot", {".pdb", ".prc"}},
            {"application/pdf", {".pdf"}},
            {"application/x-perl", {".pl", ".pm"}},
            {"image/png", {".png"}},
            {"audio/x-realaudio", {".ra"}},
            {"application/x-rar-compressed", {".rar"}},
            {"application/x-redhat-package-manager", {".rpm"}},
            {"text/xml", {".rss", ".xml"}},
            {"application/x-makeself", {".run"}},
            {"application/x-sea", {".sea"}},
            {"application/x-stuffit", {".sit"}},
            {"application/x-shockwave-flash", {".swf"}},
            {"application/x-tcl", {".tcl", ".tk"}},
            {"text/plain", {".txt"}},
            {"image/vnd.wap.wbmp", {".wbmp"}},
            {"video/x-ms-wmv", {".wmv"}},
            {"application/x-xpinstall", {".xpi"}},
            {"application/zip", {".zip"}},
        };
        std::map<std::string, std::string, std::less<>> map;
        for (const auto& [type, extensions] : groups) {
            for (const char* extension : extensions) map.emplace(extension, type);
        }
        return map;
    }();
    return table;
}

std::string AbsHttpServer::MimeTypeOf(std::string_view fileName) {
    const auto slash = fileName.find_last_of('/');
    const auto dot = fileName.find_last_of('.');
    if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) {
        return "application/octet-stream";
    }
    const auto& table = MimeTypeMappings();
    const auto found = table.find(Lower(fileName.substr(dot)));
    return found == table.end() ? "application/octet-stream" : found->second;
}

std::string AbsHttpServer::HttpDate(std::int64_t secondsSinceEpoch) {
    static constexpr std::array<const char*, 7> kDays = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static constexpr std::array<const char*, 12> kMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                            "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const std::time_t time = secondsSinceEpoch;
    std::tm parts{};
    gmtime_r(&time, &parts);
    std::array<char, 40> text{};
    std::snprintf(text.data(), text.size(), "%s, %02d %s %04d %02d:%02d:%02d GMT", kDays[std::size_t(parts.tm_wday)],
                  parts.tm_mday, kMonths[std::size_t(parts.tm_mon)], parts.tm_year + 1900, parts.tm_hour, parts.tm_min,
                  parts.tm_sec);
    return text.data();
}

std::string AbsHttpServer::ToString(const HttpExchange::Request& request) {
    return request.hasBody ? request.body : std::string();
}

void AbsHttpServer::Log(std::string_view message) {
    engine::LogDebug(message);
}

void AbsHttpServer::LogError(std::string_view message) {
    engine::LogError(message);
}

AbsHttpServer::AbsHttpServer(std::string root, int port, std::string host) : host(std::move(host)) {
    Init(std::move(root), port);
}

AbsHttpServer::AbsHttpServer(std::string root) : AbsHttpServer(std::move(root), FreePort(), "0.0.0.0") {}

AbsHttpServer::~AbsHttpServer() {
    Stop();
}

int AbsHttpServer::FreePort() {
    const int socketId = socket(AF_INET, SOCK_STREAM, 0);
    if (socketId < 0) throw std::runtime_error("cannot open a socket to find a free port");
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    socklen_t length = sizeof(address);
    const bool found = bind(socketId, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0 &&
                       getsockname(socketId, reinterpret_cast<sockaddr*>(&address), &length) == 0;
    close(socketId);
    if (!found) throw std::runtime_error("cannot find a free port");
    return ntohs(address.sin_port);
}

void AbsHttpServer::Init(std::string root, int listenPort) {
    rootDirectory = std::move(root);
    port = listenPort;
    Start();
}

void AbsHttpServer::Start() {
    httpListener = std::make_unique<httplib::Server>();
    const auto handler = [this](const httplib::Request& request, httplib::Response& response) {
        HttpExchange::Request given{request.method,
                                    request.path,
                                    request.body,
                                    !request.body.empty(),
                                    request.get_header_value("Content-Type"),
                                    request.get_header_value("Host"),
                                    request.get_header_value("Origin")};
        auto exchange = std::make_shared<HttpExchange>(std::move(given));
        OnContext(exchange);
        exchange->WaitClosed();
        response.status = exchange->Status();
        std::string type = "application/octet-stream";
        for (const auto& [name, value] : exchange->Headers()) {
            if (name == "Content-Type") {
                type = value;
            } else if (name != "Content-Length") {
                response.set_header(name, value);
            }
        }
        if (!exchange->BodyFile().empty()) {
            auto file = std::make_shared<std::ifstream>(exchange->BodyFile(), std::ios::binary);
            response.set_content_provider(std::size_t(exchange->BodyFileLength()), type,
                                          [file](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                                              std::array<char, kPieceBytes> piece{};
                                              file->seekg(std::streamoff(offset));
                                              file->read(piece.data(), std::streamsize(std::min(length, piece.size())));
                                              const auto got = std::size_t(file->gcount());
                                              return got > 0 && sink.write(piece.data(), got);
                                          });
        } else if (!exchange->Body().empty() || !exchange->Header("Content-Type").empty()) {
            response.set_content(exchange->Body(), type);
        }
    };
    httpListener->set_payload_max_length(kMaxRequestBytes);
    // Every method and path reaches the one handler, once its body has been read.
    httpListener->Get(".*", handler).Post(".*", handler).Put(".*", handler).Patch(".*", handler);
    httpListener->Delete(".*", handler).Options(".*", handler);
    // Port 0 asks the system for any free one.
    const bool bound =
        port == 0 ? (port = httpListener->bind_to_any_port(host)) > 0 : httpListener->bind_to_port(host, port);
    if (!bound) throw std::runtime_error("the debug server cannot listen on port " + std::to_string(port));
    listenerThread = std::thread([this] { httpListener->listen_after_bind(); });
    // A stop before the listener runs would be lost and leave it running for ever, so wait for it to start.
    while (!httpListener->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

void AbsHttpServer::Stop() {
    std::vector<std::shared_ptr<HttpExchange>> open;
    {
        std::lock_guard lock(contextsMutex);
        if (stopped) return;
        stopped = true;
        open.swap(contexts);
    }
    // Waiting request threads are released first, or the listener could never join them.
    for (const auto& exchange : open) exchange->Close();
    if (httpListener) httpListener->stop();
    if (listenerThread.joinable()) listenerThread.join();
}

bool AbsHttpServer::Admits(const HttpExchange::Request& request) const {
    const std::string host = Lower(request.host);
    if (!request.origin.empty() && Lower(request.origin) != "http://" + host) return false;
    // A request without a "Host" comes from no browser, and so from no page.
    return host.empty() || !IsLoopbackName(Lower(this->host)) || IsLoopbackName(HostName(host));
}

void AbsHttpServer::OnContext(const std::shared_ptr<HttpExchange>& exchange) {
    AddContext(exchange);
    if (exchange->IsClosed()) return;
    if (!Admits(exchange->GetRequest())) {
        LogError("refused a request for " + exchange->GetRequest().path + " from a page of another site (Origin \"" +
                 exchange->GetRequest().origin + "\", Host \"" + exchange->GetRequest().host + "\")");
        exchange->SetStatus(403);
        EndExchange(exchange);
        return;
    }
    try {
        Process(exchange);
    } catch (const std::exception& error) {
        LogError(error.what());
        exchange->SetStatus(500);
        EndExchange(exchange);
    }
}

void AbsHttpServer::AddContext(const std::shared_ptr<HttpExchange>& exchange) {
    std::lock_guard lock(contextsMutex);
    if (stopped) {
        exchange->Close();
        return;
    }
    contexts.push_back(exchange);
}

void AbsHttpServer::RemoveContext(const std::shared_ptr<HttpExchange>& exchange) {
    std::lock_guard lock(contextsMutex);
    std::erase(contexts, exchange);
}

std::size_t AbsHttpServer::OpenExchanges() const {
    std::lock_guard lock(contextsMutex);
    return contexts.size();
}

void AbsHttpServer::EndExchange(const std::shared_ptr<HttpExchange>& exchange) {
    exchange->Close();
    RemoveContext(exchange);
}

void AbsHttpServer::WriteHeaders(HttpExchange& exchange, std::string_view type, std::uintmax_t length,
                                 std::int64_t lastModified) {
    exchange.SetHeader("Content-Type", std::string(type));
    exchange.SetHeader("Content-Length", std::to_string(length));
    exchange.SetHeader("Date", HttpDate(Now()));
    exchange.SetHeader("Last-Modified", HttpDate(lastModified));
    exchange.SetStatus(200);
}

void AbsHttpServer::Process(const std::shared_ptr<HttpExchange>& exchange) {
    ResponseFile(exchange);
}

void AbsHttpServer::ResponseNull(const std::shared_ptr<HttpExchange>& exchange) {
    EndExchange(exchange);
}

void AbsHttpServer::ResponseString(const std::shared_ptr<HttpExchange>& exchange, std::string_view text) {
    try {
        if (text.empty()) {
            exchange->SetStatus(404);
        } else {
            WriteHeaders(*exchange, "application/octet-stream", text.size(), Now());
            for (std::size_t at = 0; at < text.size(); at += kPieceBytes) exchange->Write(text.substr(at, kPieceBytes));
        }
    } catch (const std::exception& error) {
        LogError(error.what());
        exchange->SetStatus(500);
    }
    EndExchange(exchange);
}

void AbsHttpServer::ResponseBytes(const std::shared_ptr<HttpExchange>& exchange, std::string_view bytes) {
    try {
        WriteHeaders(*exchange, "application/octet-stream", bytes.size(), Now());
        exchange->Write(bytes);
    } catch (const std::exception& error) {
        LogError(error.what());
        exchange->SetStatus(500);
    }
    EndExchange(exchange);
}

void AbsHttpServer::ResponseFile(const std::shared_ptr<HttpExchange>& exchange) {
    try {
        const std::string path = GetFilePath(exchange->GetRequest().path);
        Log("filePath:" + path);
        std::error_code error;
        if (path.empty() || !std::filesystem::is_regular_file(path, error)) {
            exchange->SetStatus(404);
        } else {
            const auto length = std::filesystem::file_size(path);
            const auto written = std::filesystem::last_write_time(path);
            const auto modified = std::chrono::duration_cast<std::chrono::seconds>(
                std::chrono::file_clock::to_sys(written).time_since_epoch());
            WriteHeaders(*exchange, MimeTypeOf(path), length, modified.count());
            exchange->SendFile(path, length);
        }
    } catch (const std::exception& error) {
        LogError(error.what());
        exchange->SetStatus(500);
    }
    EndExchange(exchange);
}

std::string AbsHttpServer::GetFilePath(std::string_view urlPath) {
    std::string rest(urlPath.empty() ? urlPath : urlPath.substr(1));
    const std::filesystem::path root(rootDirectory);
    if (rest.empty()) {
        for (const auto& name : sIndexFiles) {
            std::error_code error;
            if (std::filesystem::is_regular_file(root / name, error)) return (root / name).string();
        }
        return {};
    }
    const auto relative = PathBelowRoot(rest);
    return relative ? (root / *relative).string() : std::string();
}

std::optional<std::filesystem::path> AbsHttpServer::PathBelowRoot(std::string_view relative) {
    if (relative.find('\0') != std::string_view::npos) return std::nullopt;
    std::filesystem::path path = std::filesystem::path(relative).lexically_normal();
    if (path.is_absolute() || path.empty() || *path.begin() == "..") return std::nullopt;
    return path;
}

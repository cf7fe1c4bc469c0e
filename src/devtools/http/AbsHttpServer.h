#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "devtools/http/HttpExchange.h"

namespace httplib {
class Server;
}

/// A small HTTP server for developers. It listens on one port and hands every request to `Process` on the
/// listener's threads, without waiting for earlier requests; a reply may also be given later from another
/// thread. The base serves files from a root directory.
class AbsHttpServer {
public:
    /// Tried in this order for the root path.
    static const std::vector<std::string> sIndexFiles;
    /// Content type by extension (with its dot); keys compare without regard to letter case.
    static const std::map<std::string, std::string, std::less<>>& MimeTypeMappings();
    static constexpr std::size_t kPieceBytes = 16384;
    /// A request body beyond this is refused (413) before it is read whole.
    static constexpr std::size_t kMaxRequestBytes = std::size_t(1) << 20;

    /// Listens on `port` of `host` ("0.0.0.0" is every interface) once constructed.
    AbsHttpServer(std::string rootDirectory, int port, std::string host = "0.0.0.0");
    /// Listens on a free port.
    explicit AbsHttpServer(std::string rootDirectory);
    virtual ~AbsHttpServer();
    AbsHttpServer(const AbsHttpServer&) = delete;
    AbsHttpServer& operator=(const AbsHttpServer&) = delete;

    int Port() const { return port; }
    const std::string& RootDirectory() const { return rootDirectory; }

    /// Closes every open exchange, then stops listening. The server does not start again.
    virtual void Stop();

    /// Answers one request; the base serves a file.
    virtual void Process(const std::shared_ptr<HttpExchange>& exchange);
    virtual void ResponseNull(const std::shared_ptr<HttpExchange>& exchange);
    virtual void ResponseString(const std::shared_ptr<HttpExchange>& exchange, std::string_view text);
    virtual void ResponseBytes(const std::shared_ptr<HttpExchange>& exchange, std::string_view bytes);
    virtual void ResponseFile(const std::shared_ptr<HttpExchange>& exchange);
    /// The file that a request path names, or an empty path for none (outside the root, or no default document).
    virtual std::string GetFilePath(std::string_view urlPath);

    /// Whether a request may be answered at all. A page of another site that the developer's browser runs
    /// may address this port as well: it is told apart by an "Origin" that is not this server's, and, while
    /// the server listens on the loopback only, by a "Host" that is no loopback name (a name of its own
    /// that it made point here, so that its requests pass for the page's own).
    bool Admits(const HttpExchange::Request& request) const;

    /// Handles one accepted request as the listener does: registers it, then processes it, or refuses it
    /// with 403 when it is not admitted.
    void OnContext(const std::shared_ptr<HttpExchange>& exchange);
    std::size_t OpenExchanges() const;

    /// The path below the root that `relative` (a request path without its leading "/") names once its dot
    /// segments are resolved; none when it climbs out of the root, is itself absolute, or holds a NUL, which
    /// the file system would take for its end.
    static std::optional<std::filesystem::path> PathBelowRoot(std::string_view relative);
    /// The content type for a file name by its extension.
    static std::string MimeTypeOf(std::string_view fileName);
    /// A time in the form HTTP uses, such as "Sun, 06 Nov 1994 08:49:37 GMT".
    static std::string HttpDate(std::int64_t secondsSinceEpoch);
    /// The request body as text; empty when there is none.
    static std::string ToString(const HttpExchange::Request& request);
    static void Log(std::string_view message);
    static void LogError(std::string_view message);

protected:
    virtual void Init(std::string root, int port);
    virtual void Start();
    void AddContext(const std::shared_ptr<HttpExchange>& exchange);
    void RemoveContext(const std::shared_ptr<HttpExchange>& exchange);
    /// Every reply ends here: the exchange is closed and forgotten.
    void EndExchange(const std::shared_ptr<HttpExchange>& exchange);
    /// Writes the headers that every reply with a body carries.
    static void WriteHeaders(HttpExchange& exchange, std::string_view type, std::uintmax_t length,
                             std::int64_t lastModified);

    std::string rootDirectory;
    int port = 0;

private:
    static int FreePort();
    void Listen();

    std::string host;
    std::unique_ptr<httplib::Server> httpListener;
    std::thread listenerThread;
    mutable std::mutex contextsMutex;
    std::vector<std::shared_ptr<HttpExchange>> contexts;
    bool stopped = false;
};

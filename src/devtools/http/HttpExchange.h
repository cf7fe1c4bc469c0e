#pragma once

#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

/// One request and its response, handed from the listener's thread to whoever answers it, on any thread. The
/// thread that accepted the request waits until the exchange is closed and then sends what it holds.
class HttpExchange {
public:
    struct Request {
        std::string method;
        /// The path of the URL, percent-decoded, without its query.
        std::string path;
        std::string body;
        bool hasBody = false;
        std::string contentType;
        /// The "Host" and "Origin" headers, empty when the request has none.
        std::string host;
        std::string origin;
    };

    explicit HttpExchange(Request request) : request(std::move(request)) {}

    const Request& GetRequest() const { return request; }

    void SetStatus(int code);
    void SetHeader(std::string name, std::string value);
    /// Appends one piece of the body.
    void Write(std::string_view bytes);
    /// Makes the body the given file, sent in pieces when the reply goes out rather than read here.
    void SendFile(std::filesystem::path file, std::uintmax_t length);
    /// Ends the exchange; the reply is sent as it stands. Later calls do nothing.
    void Close();

    bool IsClosed() const;
    /// Waits until the exchange is closed.
    void WaitClosed() const;

    // What the reply holds, read once the exchange is closed.
    int Status() const { return status; }
    const std::vector<std::pair<std::string, std::string>>& Headers() const { return headers; }
    std::string Header(std::string_view name) const;
    const std::string& Body() const { return body; }
    /// The sizes of the pieces written, in order.
    const std::vector<std::size_t>& Pieces() const { return pieces; }
    const std::filesystem::path& BodyFile() const { return bodyFile; }
    std::uintmax_t BodyFileLength() const { return bodyFileLength; }

private:
    Request request;
    int status = 200;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    std::vector<std::size_t> pieces;
    std::filesystem::path bodyFile;
    std::uintmax_t bodyFileLength = 0;

    mutable std::mutex mutex;
    mutable std::condition_variable closedChanged;
    bool closed = false;
};

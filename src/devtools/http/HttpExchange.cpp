#include "devtools/http/HttpExchange.h"

#include "core/utils/StringUtils.h"

void HttpExchange::SetStatus(int code) {
    status = code;
}

void HttpExchange::SetHeader(std::string name, std::string value) {
    headers.emplace_back(std::move(name), std::move(value));
}

void HttpExchange::Write(std::string_view bytes) {
    body.append(bytes);
    pieces.push_back(bytes.size());
}

void HttpExchange::SendFile(std::filesystem::path file, std::uintmax_t length) {
    bodyFile = std::move(file);
    bodyFileLength = length;
}

void HttpExchange::Close() {
    {
        std::lock_guard lock(mutex);
        closed = true;
    }
    closedChanged.notify_all();
}

bool HttpExchange::IsClosed() const {
    std::lock_guard lock(mutex);
    return closed;
}

void HttpExchange::WaitClosed() const {
    std::unique_lock lock(mutex);
    closedChanged.wait(lock, [this] { return closed; });
}

std::string HttpExchange::Header(std::string_view name) const {
    for (const auto& [key, value] : headers) {
        if (key == name) return value;
    }
    return {};
}

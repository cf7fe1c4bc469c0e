#pragma once

#include <stdexcept>
#include <string>

/// An error of the game's database connection: a result code of the SQLite library, or one of the connection's
/// own codes (-1 not open, -2 already open), or 0 for an error that has a message alone. A coded error's message
/// ends with "(ErrorCode:" and the code, so that every log line of it names the code.
class FenraSqliteException : public std::runtime_error {
public:
    FenraSqliteException(int errorCode, const std::string& message)
        : std::runtime_error(message + "(ErrorCode:" + std::to_string(errorCode) + ")"), errorCode(errorCode) {}
    explicit FenraSqliteException(const std::string& message) : std::runtime_error(message) {}

    int ErrorCode() const { return errorCode; }

private:
    int errorCode = 0;
};

#pragma once

#include "data/RegisterDataTypes.h"
#include "data/db/FenraSqliteHelper.h"
#include "engine/base/Log.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <mutex>
#include <string>
#include <vector>

/// The error lines logged while it lives, without their source position.
class CapturedErrors {
public:
    CapturedErrors() {
        engine::SetLogSink([this](engine::LogLevel level, std::string_view line) {
            if (level != engine::LogLevel::Error) return;
            const std::lock_guard lock(mutex);
            lines.emplace_back(line.substr(0, line.find(",\n File:")));
        });
    }
    ~CapturedErrors() { engine::SetLogSink({}); }

    std::vector<std::string> Lines() {
        const std::lock_guard lock(mutex);
        return lines;
    }

    /// The lines joined, for a failure message.
    std::string Text() {
        std::string text;
        for (const std::string& line : Lines()) text += line + "\n";
        return text;
    }

private:
    std::mutex mutex;
    std::vector<std::string> lines;
};

/// A test with the record classes registered and the database files in a directory of its own.
class DataTest : public testing::Test {
protected:
    DataTest() {
        RegisterDataTypes();
        FenraSqliteHelper::SetDataPath(dir.Path());
    }

    std::string DbPath() const { return (dir.Path() / "game.db").string(); }

    TempDir dir;
    CapturedErrors errors;
};

#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "hub/state/audio_manager.h"
#include "hub/state/configs.h"
#include "hub/state/global_event_handle.h"
#include "hub/state/gm.h"
#include "hub/state/language.h"
#include "platform/core/engine.h"

namespace pf::hub::test {

inline DateTime Day(int year, int month, int day, int hour = 10) {
    return {year, month, day, hour, 0, 0};
}

// A fresh engine with a virtual clock at 2026-01-05 10:00 and in-memory stored settings. The
// hub's services and statics go with each engine, so no state passes from one test (or engine)
// to the next.
class HubTest : public ::testing::Test {
protected:
    void SetUp() override { StartEngine(DefaultConfig()); }
    void TearDown() override { engine_.reset(); }

    static EngineConfig DefaultConfig() {
        EngineConfig config;
        config.now = Day(2026, 1, 5);
        return config;
    }
    void StartEngine(const EngineConfig& config) {
        engine_.reset();
        engine_ = std::make_unique<Engine>(config);
    }
    Engine& engine() { return *engine_; }

private:
    std::unique_ptr<Engine> engine_;
};

// A temporary folder removed with its contents when the object goes.
class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "pf_hub_XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "no temporary folder";
        path_ = pattern;
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    void Write(const std::string& relative, const std::string& text) const {
        const auto file = path_ / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }

private:
    std::filesystem::path path_;
};

}  // namespace pf::hub::test

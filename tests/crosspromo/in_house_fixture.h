#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "crosspromo/orb_basic_game_settings.h"
#include "crosspromo/orb_in_house_ads.h"
#include "crosspromo/orb_settings.h"
#include "crosspromo/orb_ui.h"
#include "platform/core/engine.h"
#include "platform/core/engine_driving.h"
#include "platform/core/inspector.h"
#include "platform/image/image.h"
#include "platform/log/log.h"
#include "platform/net/loopback.h"
#include "settings-server/settings_database.h"
#include "settings-server/settings_routes.h"
#include "tools/settings-server/temp_folder.h"

namespace pf::crosspromo::testing {

// A picture of one colour, as the image server holds it.
inline std::string PictureFile(int width, int height, Image::Rgba colour) {
    Image image(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) image.Set(x, y, colour);
    }
    const std::vector<std::uint8_t> png = EncodePng(image);
    return {png.begin(), png.end()};
}

// A small PNG whose header declares `side` x `side` pixels: refused before it is decoded.
inline std::string PictureDeclaring(std::uint32_t side) {
    std::string file = PictureFile(1, 1, {1, 2, 3, 255});
    for (int i = 0; i < 4; ++i) {
        const auto byte = static_cast<char>((side >> (24 - 8 * i)) & 0xff);
        file[16 + i] = byte;  // IHDR width
        file[20 + i] = byte;  // IHDR height
    }
    return file;
}

// The settings server's database, form scripts and picture folders on loopback. A picture can
// be held back until released, to choose the order answers arrive in.
class PictureServer {
public:
    PictureServer() {
        std::string error;
        database_ = settings_server::SettingsDatabase::Open(
            folder_.PathOf("settings.db"), settings_server::SettingsDatabase::Mode::CreateIfMissing,
            &error);
        EXPECT_NE(database_, nullptr) << error;
        server_.server().set_pre_routing_handler(
            [this](const httplib::Request& request, httplib::Response&) {
                std::unique_lock lock(mutex_);
                requested_.push_back(request.path);
                changed_.wait(lock, [&] { return held_.count(request.path) == 0; });
                return httplib::Server::HandlerResponse::Unhandled;
            });
        settings_server::AddRoutes(server_.server(), *database_, pictures());
        EXPECT_TRUE(server_.Start());
    }
    ~PictureServer() {
        {
            std::lock_guard lock(mutex_);
            held_.clear();
            changed_.notify_all();
        }
        server_.Stop();
    }
    PictureServer(const PictureServer&) = delete;
    PictureServer& operator=(const PictureServer&) = delete;

    std::string base() const { return "http://127.0.0.1:" + std::to_string(server_.port()) + "/"; }
    std::filesystem::path pictures() const { return folder_.path() / "pictures"; }

    void Put(const std::string& folder, const std::string& id, const std::string& bytes) {
        const auto path = settings_server::PicturePath(pictures(), folder, id + ".jpg");
        ASSERT_TRUE(path.has_value()) << folder << "/" << id;
        std::filesystem::create_directories(path->parent_path());
        std::ofstream(*path, std::ios::binary | std::ios::trunc) << bytes;
    }
    void PutRow(const nlohmann::ordered_json& row) {
        std::string error;
        ASSERT_TRUE(database_->PutSettingsRow("basicsettings", row, &error)) << error;
    }

    // Requests of `path` wait until it is released.
    void Hold(const std::string& path) {
        std::lock_guard lock(mutex_);
        held_.insert(path);
    }
    void Release(const std::string& path) {
        std::lock_guard lock(mutex_);
        held_.erase(path);
        changed_.notify_all();
    }
    // Paths asked for so far, in the order they arrived.
    std::vector<std::string> requested() const {
        std::lock_guard lock(mutex_);
        return requested_;
    }
    bool WasRequested(const std::string& path) const {
        std::lock_guard lock(mutex_);
        return std::find(requested_.begin(), requested_.end(), path) != requested_.end();
    }

private:
    pf::testing::TempFolder folder_;
    std::unique_ptr<settings_server::SettingsDatabase> database_;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::set<std::string> held_;
    std::vector<std::string> requested_;
    pf::testing::LoopbackServer server_;
};

// A settings row that shows in-house advertisements.
inline OrbBasicGameSettingsData ShowingRow(const std::string& moregamesAd) {
    OrbBasicGameSettingsData row;
    row.sno = 1;
    row.adsVisibility = 1;
    row.packageName = "com.maker.pebblefort";
    row.bigAd = "com.maker.tiles";
    row.smallAd = "com.maker.dice";
    row.moregamesAd = moregamesAd;
    row.disableAdsVersions = "0.9";
    return row;
}

inline constexpr const char* kAppVersion = "1.2.0";

// An engine with the cross-promotion objects of a scene: OrbInHouseAds reading pictures from
// `imageServer`, and the OrbUI the start scene builds.
class InHouseRun {
public:
    explicit InHouseRun(const std::string& imageServer, int width = 1080, int height = 1920)
        : engine_(std::make_unique<Engine>(
              EngineConfig{.screenWidth = width, .screenHeight = height})) {
        engine_->CreateObject("OrbInHouseAds")->AddComponent<OrbInHouseAds>([&](OrbInHouseAds& a) {
            a.imglink = imageServer;
            a.appVersion = kAppVersion;
        });
        CreateOrbUI(*engine_);
    }
    ~InHouseRun() { engine_.reset(); }
    InHouseRun(const InHouseRun&) = delete;
    InHouseRun& operator=(const InHouseRun&) = delete;

    Engine& engine() { return *engine_; }
    OrbInHouseAds& ads() { return *OrbInHouseAds::instance; }
    OrbUI& orbUi() { return *OrbUI::instance; }

    // The settings answer arrived with `row` in force.
    void Tell(const OrbBasicGameSettingsData& row, const std::string& text = "Success") {
        OrbSettings::basicSettings = row;
        OrbSettings::GameSettingsFetchNotifies.Notify(text);
    }

    // Runs frames until the condition holds; false after 10 s of real time.
    bool StepUntil(const std::function<bool()>& done) {
        return pf::testing::StepUntil(*engine_, done);
    }
    bool StepUntilDownloaded() {
        return StepUntil([this] { return ads().pendingDownloads() == 0; });
    }

    GameObject* Find(const std::string& path) {
        return engine_->GetSystem<Inspector>().FindByPath(path);
    }
    // A tap at the centre of the object at `path` through the pointer.
    void Click(const std::string& path) { pf::testing::TapObject(*engine_, path); }

    LogCapture log;

private:
    std::unique_ptr<Engine> engine_;
};

}  // namespace pf::crosspromo::testing

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "app/app_process.h"

namespace pf::testing {
namespace {

// A stored-settings file the app cannot write: the player is told on screen, not only the log.
TEST(StoreNotice, AStoreThatCannotWriteTellsThePlayerOnScreen) {
    std::string folder = (std::filesystem::temp_directory_path() / "pf-notice-XXXXXX").string();
    ASSERT_NE(mkdtemp(folder.data()), nullptr);
    const std::string path = folder + "/prefs.db";
    std::filesystem::create_directory(path + "-shm");  // SQLite cannot make its shared memory

    AppProcess app({"--headless", "--scene", "Demo", "--prefs", path});
    app.Step(2);
    const std::string state = app.State().dump();
    EXPECT_NE(state.find("ScreenNotice"), std::string::npos) << state;
    EXPECT_NE(state.find("Progress cannot be saved"), std::string::npos);
    app.Send({{"cmd", "step"}, {"frames", 60 * 5}});
    EXPECT_EQ(app.State().dump().find("ScreenNotice"), std::string::npos)
        << "it goes after a while";
    EXPECT_EQ(app.Quit(), 0);
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace pf::testing

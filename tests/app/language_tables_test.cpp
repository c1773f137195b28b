// The shipped text tables of the merge game: one per language the app speaks, each with every
// key of the English one, and every text drawable by the app's fonts.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "platform/render/font_library.h"

namespace {

// Splits each line at its first '=' and skips lines without one. A later line for a key replaces
// an earlier one, and a file that cannot be opened gives an empty map rather than an error.
std::map<std::string, std::string> ReadTable(const std::filesystem::path& file) {
    std::map<std::string, std::string> table;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        const size_t equals = line.find('=');
        if (equals == std::string::npos) continue;
        const size_t end = line.find('=', equals + 1);
        // The text stops before a second '=': "play=Play=x" has them at 4 and 9, so 4 characters,
        // "Play", are kept. Without a second one, end is npos and the huge count is cut to the
        // rest of the line.
        table[line.substr(0, equals)] = line.substr(equals + 1, end - equals - 1);
    }
    return table;
}

TEST(LanguageTables, EveryLanguageHasEveryTextAndEveryTextDraws) {
    const std::filesystem::path folder = std::filesystem::path(PF_ASSETS_DIR) / "Lang";
    const auto english = ReadTable(folder / "English.txt");
    // With an empty English table the key loop below would run zero times and pass.
    ASSERT_FALSE(english.empty());
    pf::FontLibrary fonts;
    ASSERT_TRUE(fonts.available());
    for (const char* language : {"English", "Chinese", "ChineseSimplified", "ChineseTraditional",
                                 "Japanese", "Russian", "Portuguese", "Indonesian"}) {
        const std::filesystem::path file = folder / (std::string(language) + ".txt");
        ASSERT_TRUE(std::filesystem::is_regular_file(file)) << file;
        const auto table = ReadTable(file);
        for (const auto& [key, text] : english) {
            const auto it = table.find(key);
            // Stops the test here, since the next lines dereference the iterator.
            ASSERT_NE(it, table.end()) << language << " lacks " << key;
            EXPECT_FALSE(it->second.empty()) << language << " " << key;
            EXPECT_EQ(fonts.MissingGlyphs(it->second), 0) << language << " " << key;
        }
        for (const auto& [key, text] : table) {
            EXPECT_EQ(english.count(key), 1u) << language << " has " << key << ", English not";
        }
    }
}

}  // namespace

#include "platform/app/resources.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/core/engine.h"

namespace pf {
namespace {

const std::vector<std::string> kTextExtensions = {"", ".txt", ".json", ".xml", ".bytes"};
const std::vector<std::string> kBinaryExtensions = {"", ".png", ".jpg", ".jpeg", ".bytes"};

bool IsSafeRelative(const std::string& path) {
    if (path.empty() || path.front() == '/') return false;
    for (const auto& part : std::filesystem::path(path)) {
        if (part == "..") return false;
    }
    return true;
}

}  // namespace

std::optional<std::string> Resources::Resolve(const std::string& path,
                                              const std::vector<std::string>& extensions) {
    if (!IsSafeRelative(path)) return std::nullopt;
    const std::filesystem::path root(Engine::current().assetsPath());
    for (const auto& ext : extensions) {
        std::error_code ec;
        const std::filesystem::path candidate = root / (path + ext);
        if (std::filesystem::is_regular_file(candidate, ec)) return candidate.string();
    }
    return std::nullopt;
}

std::optional<std::string> Resources::LoadText(const std::string& path) {
    auto file = Resolve(path, kTextExtensions);
    if (!file) return std::nullopt;
    std::ifstream in(*file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::optional<std::vector<unsigned char>> Resources::LoadBytes(const std::string& path) {
    auto file = Resolve(path, kBinaryExtensions);
    if (!file) return std::nullopt;
    std::ifstream in(*file, std::ios::binary);
    if (!in) return std::nullopt;
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), {});
}

}  // namespace pf

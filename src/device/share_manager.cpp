/*
 * On Awake the component registers itself as the live instance and makes sure the share picture
 * exists on disk, painting and encoding it only when the file is missing. Feedback mail takes a
 * separate path: the configured address becomes a mailto link that the platform opens. The static
 * fields outlive a component and go back to their defaults through ResetStatics.
 */
#include "device/share_manager.h"

#include <cstdio>
#include <filesystem>

#include "device/share_picture.h"
#include "merge/screens/language_helper.h"
#include "platform/app/application.h"
#include "platform/log/log.h"
#include "platform/render/screen_capture.h"

namespace pf::device {
namespace {

// A mail link's query takes its values percent-encoded: all but the unreserved characters.
std::string PercentEncode(const std::string& text) {
    std::string out;
    // The unsigned type matters: isalnum is undefined for negative values, and bytes of UTF-8 text
    // above 127 would be negative in a signed char. A space (32) comes out as "%20".
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            out += static_cast<char>(c);
        } else {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            out += hex;
        }
    }
    return out;
}

}  // namespace

void ShareManager::ResetStatics() {
    instance.reset();
    instagramLink.clear();
    zumbrelAppUri.clear();
    // The same text as the initializer in the header; change both together.
    title = "Play Pebble Fort with me";
}

void ShareManager::Awake() {
    instance = this;
    Copy2SDpath();
}

void ShareManager::OnDestroy() {
    if (instance.get() == this) instance.reset();
}

void ShareManager::Copy2SDpath() {
    imagePath = Application::persistentDataPath() + "/share.png";
    std::error_code ec;
    // symlink_status does not follow links, so even a link whose target is gone counts as present
    // and is left alone.
    if (std::filesystem::exists(std::filesystem::symlink_status(imagePath, ec))) return;
    // Whole or not at all: a later start that finds the file never finds half a picture.
    const std::string error = WriteFileAtomically(imagePath, EncodePng(PaintSharePicture()));
    if (!error.empty()) Log::Warning("share picture not written: " + error);
}

std::string ShareManager::FeedbackMailLink(const std::string& address) {
    const std::string scheme = "mailto:";
    // The prefix is cut off here and put back below, so "mailto:" appears once whichever form the
    // setting has.
    const std::string bare =
        address.compare(0, scheme.size(), scheme) == 0 ? address.substr(scheme.size()) : address;
    return scheme + bare + "?subject=" + PercentEncode(kMailSubject) +
           "&body=" + PercentEncode(kMailBody);
}

void ShareManager::SendEmail() {
    if (feedbackAddress.empty()) {
        Log::Warning("feedback mail: no address is set");
        return;
    }
    Application::OpenURL(FeedbackMailLink(feedbackAddress));
}

void ShareManager::ShareNative() {
    Log::Error("本地分享");
    merge::LanguageHelper::GetString("share_title", "");
}

}  // namespace pf::device

#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace pf::settings_server {

// Whether the bytes are a whole PNG or JPEG picture the app can decode and show (it decodes
// by content, so either format may stand under a ".jpg" name).
bool IsServablePicture(std::string_view bytes);

// Puts the picture into `<pictures>/<folder>/<id>.jpg` and answers that path. Refused, with
// nothing written, when the folder is not a picture folder, the id is not a plain name, or the
// bytes are not a servable picture; `error` says why. The file is written beside its place
// under a hidden name (which the server never serves) and renamed into it, so a running server
// answers either the old picture or the new one, never a part of one; a link standing in the
// picture's place is replaced, not written through.
std::optional<std::filesystem::path> StorePicture(const std::filesystem::path& pictures,
                                                  std::string_view folder, std::string_view id,
                                                  std::string_view bytes, std::string* error);

}  // namespace pf::settings_server

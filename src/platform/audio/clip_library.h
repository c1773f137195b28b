#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/audio_clip.h"

namespace pf {

// The sounds the app can play, by name. The built-in set is synthesised by our own code when
// the library is made; games may add clips of their own.
class ClipLibrary {
public:
    // Every built-in sound: effects ("click", "merge", "coin", ...) and two short music loops
    // ("music_menu", "music_game"). Made once per process on first use and never changed, so
    // every engine (one per test) copies it instead of synthesising it again.
    static const ClipLibrary& BuiltIn();
    // Whether `name` is one of the built-in sounds, known without synthesising any (a tool
    // that checks sound names needs no samples).
    static bool IsBuiltIn(std::string_view name);

    void Add(AudioClip clip);
    // Null for an unknown name.
    const AudioClip* Find(const std::string& name) const;
    std::vector<std::string> Names() const;
    size_t size() const { return clips_.size(); }

private:
    static ClipLibrary Synthesise();
    std::map<std::string, AudioClip> clips_;
};

}  // namespace pf

/*
 * Composes the built-in sounds from short recipes and keeps clips by name. Each table row pairs a
 * name with a function: Effect runs an effect's recipe on a fresh synthesiser, while a music row
 * calls MusicLoop with its tempo and chords; both level the result and build a clip. BuiltIn runs
 * all of them once through Synthesise, and later calls return the same library. IsBuiltIn reads
 * just the names in the tables, so it costs no synthesis.
 */
#include "platform/audio/clip_library.h"

#include <algorithm>
#include <iterator>

#include "platform/audio/clip_synth.h"

namespace pf {
namespace {

constexpr Envelope kPluck{0.002f, 0.06f, 0.0f, 0.02f};
constexpr Envelope kShort{0.003f, 0.05f, 0.2f, 0.03f};
constexpr Envelope kBell{0.002f, 0.25f, 0.1f, 0.08f};
constexpr Envelope kSoft{0.02f, 0.3f, 0.5f, 0.1f};
constexpr Envelope kPad{0.08f, 0.6f, 0.7f, 0.25f};
constexpr Envelope kBoom{0.002f, 0.35f, 0.0f, 0.1f};

// Rising or falling notes one after another.
ClipSynth& Arpeggio(ClipSynth& s, float start, float step, float length,
                    std::initializer_list<int> notes, Waveform wave, float gain, Envelope e) {
    float at = start;
    for (int note : notes) {
        s.Note(at, length, NoteHz(note), wave, gain, e);
        // Notes start a step apart but last `length`, so they overlap when it is longer: combo's
        // 0.12 s notes, 0.06 s apart, ring into the first half of the next.
        at += step;
    }
    return s;
}

AudioClip Effect(const char* name, void (*recipe)(ClipSynth&)) {
    ClipSynth s;
    recipe(s);
    // Every effect peaks at 0.8, so the gains inside a recipe set just the balance between its
    // parts, not the loudness of the clip.
    s.Normalize(0.8f);
    return s.Build(name);
}

// A loop of four chords, a bass on each beat and an arpeggio on the off-beats; each bar's notes
// end inside the bar so the loop joins without a click.
AudioClip MusicLoop(const char* name, float beat,
                    std::initializer_list<std::initializer_list<int>> bars, Waveform lead,
                    float leadGain) {
    ClipSynth s;
    float at = 0;
    for (const auto& chord : bars) {
        // The first note of a chord is its root, which the bass plays an octave lower; a bar must
        // hold at least one note.
        const int root = *chord.begin();
        std::vector<float> hz;
        for (int n : chord) hz.push_back(NoteHz(n));
        for (float f : hz) s.Note(at, beat * 4, f, Waveform::Triangle, 0.12f, kPad);
        for (int b = 0; b < 4; ++b) {
            s.Note(at + b * beat, beat * 0.9f, NoteHz(root - 12), Waveform::Sine, 0.35f, kSoft);
            // The index wraps round the chord: {60, 64, 67} gives 72, 76, 79 and again 72, an
            // octave above the chord.
            const int note = *(chord.begin() + (b % static_cast<int>(chord.size()))) + 12;
            // Starts half a beat in and ends at 0.95 of the beat, so even the last one stays
            // inside the bar.
            s.Note(at + b * beat + beat / 2, beat * 0.45f, NoteHz(note), lead, leadGain, kShort);
        }
        at += beat * 4;
    }
    // Music peaks at 0.5 against the effects' 0.8, which helps effects stay audible over it.
    s.Normalize(0.5f);
    return s.Build(name);
}

// The effects, each a recipe played into an empty synthesiser.
struct EffectRecipe {
    const char* name;
    // A plain function pointer: the lambdas in the table capture nothing, so they convert to it
    // and the table can be constexpr.
    void (*recipe)(ClipSynth&);
};
using W = Waveform;
constexpr EffectRecipe kEffects[] = {
    {"click",
     [](ClipSynth& s) {
         // The last argument of Noise is its seed, a fixed number per sound, so the clip comes out
         // the same each time it is made.
         s.Noise(0, 0.02f, 6000, 2000, 0.6f, kPluck, 7).Note(0, 0.03f, 1800, W::Sine, 0.5f, kPluck);
     }},
    {"tap", [](ClipSynth& s) { s.Tone(0, 0.06f, 900, 600, W::Sine, 1, kPluck); }},
    {"button",
     [](ClipSynth& s) {
         s.Note(0, 0.08f, NoteHz(84), W::Triangle, 0.8f, kShort)
             .Note(0.01f, 0.07f, NoteHz(91), W::Sine, 0.4f, kShort);
     }},
    {"drop",
     [](ClipSynth& s) {
         s.Tone(0, 0.12f, 420, 160, W::Sine, 1, kShort).Noise(0, 0.05f, 1500, 300, 0.3f, kPluck, 3);
     }},
    {"merge",
     [](ClipSynth& s) {
         s.Tone(0, 0.18f, NoteHz(72), NoteHz(79), W::Triangle, 0.8f, kBell)
             .Note(0.06f, 0.16f, NoteHz(84), W::Sine, 0.5f, kBell);
     }},
    {"merge_big",
     [](ClipSynth& s) {
         s.Chord(0, 0.5f, {NoteHz(60), NoteHz(64), NoteHz(67), NoteHz(72)}, W::Triangle, 0.9f,
                 kBell)
             .Tone(0, 0.3f, NoteHz(72), NoteHz(84), W::Sine, 0.4f, kSoft);
     }},
    {"combo",
     [](ClipSynth& s) {
         Arpeggio(s, 0, 0.06f, 0.12f, {72, 76, 79, 84}, W::Square, 0.5f, kShort);
     }},
    {"bomb",
     [](ClipSynth& s) {
         // The tone climbs two octaves in 0.4 s; the noise comes in at 0.25 s, before it ends, and
         // runs on to 0.45 s.
         s.Tone(0, 0.4f, 220, 880, W::Saw, 0.6f, kSoft)
             .Noise(0.25f, 0.2f, 3000, 800, 0.5f, kBoom, 5);
     }},
    {"explode",
     [](ClipSynth& s) {
         s.Noise(0, 0.7f, 2500, 120, 1, kBoom, 11).Tone(0, 0.5f, 110, 40, W::Sine, 0.9f, kBoom);
     }},
    {"coin",
     [](ClipSynth& s) {
         s.Note(0, 0.08f, NoteHz(88), W::Square, 0.5f, kShort)
             .Note(0.07f, 0.25f, NoteHz(93), W::Square, 0.5f, kBell);
     }},
    {"coins_countup",
     [](ClipSynth& s) {
         for (int i = 0; i < 8; ++i) {
             // Alternates notes 84 and 89; each lasts 0.06 s of its 0.07 s slot, so eight separate
             // ticks are heard over 0.55 s.
             s.Note(i * 0.07f, 0.06f, NoteHz(84 + (i % 2) * 5), W::Square, 0.4f, kPluck);
         }
     }},
    {"gameover",
     [](ClipSynth& s) {
         Arpeggio(s, 0, 0.25f, 0.4f, {67, 63, 60, 55}, W::Triangle, 0.8f, kSoft);
     }},
    {"win",
     [](ClipSynth& s) {
         Arpeggio(s, 0, 0.1f, 0.2f, {60, 64, 67}, W::Square, 0.5f, kShort);
         // Enters at 0.3 s, the time a fourth arpeggio note would have started, while the third
         // still sounds until 0.4 s.
         s.Chord(0.3f, 0.6f, {NoteHz(72), NoteHz(76), NoteHz(79)}, W::Triangle, 0.9f, kBell);
     }},
    {"level_clear",
     [](ClipSynth& s) {
         Arpeggio(s, 0, 0.08f, 0.3f, {67, 72, 76, 79, 84}, W::Triangle, 0.7f, kBell);
     }},
    {"hint",
     [](ClipSynth& s) {
         s.Note(0, 0.3f, NoteHz(81), W::Sine, 0.7f, kBell)
             .Note(0.12f, 0.3f, NoteHz(88), W::Sine, 0.5f, kBell);
     }},
    {"undo", [](ClipSynth& s) { s.Tone(0, 0.15f, 700, 350, W::Triangle, 1, kShort); }},
    {"error",
     [](ClipSynth& s) {
         s.Note(0, 0.12f, 196, W::Square, 0.6f, kShort)
             .Note(0.14f, 0.18f, 165, W::Square, 0.6f, kShort);
     }},
    {"pop", [](ClipSynth& s) { s.Tone(0, 0.07f, 300, 1200, W::Sine, 1, kPluck); }},
    {"swipe",
     [](ClipSynth& s) {
         s.Noise(0, 0.2f, 500, 5000, 0.8f, Envelope{0.05f, 0.2f, 0.3f, 0.08f}, 13);
     }},
    {"slide",
     [](ClipSynth& s) {
         s.Noise(0, 0.15f, 900, 400, 0.6f, kSoft, 17)
             .Tone(0, 0.12f, 260, 200, W::Sine, 0.4f, kShort);
     }},
    {"diamond",
     [](ClipSynth& s) {
         Arpeggio(s, 0, 0.05f, 0.35f, {88, 95, 100}, W::Sine, 0.6f, kBell);
     }},
    {"reward",
     [](ClipSynth& s) {
         Arpeggio(s, 0, 0.09f, 0.25f, {72, 79, 84, 88}, W::Triangle, 0.6f, kBell);
         s.Noise(0.3f, 0.3f, 8000, 4000, 0.15f, kSoft, 19);
     }},
    {"unlock",
     [](ClipSynth& s) {
         s.Noise(0, 0.03f, 4000, 2000, 0.6f, kPluck, 23)
             .Note(0.05f, 0.1f, NoteHz(79), W::Square, 0.4f, kShort)
             .Chord(0.12f, 0.4f, {NoteHz(84), NoteHz(88), NoteHz(91)}, W::Sine, 0.7f, kBell);
     }},
};

// The music loops.
struct MusicRecipe {
    const char* name;
    AudioClip (*make)(const char* name);
};
constexpr MusicRecipe kMusic[] = {
    {"music_menu",
     [](const char* name) {
         // Four bars of four 0.6 s beats make a loop of 9.6 s.
         return MusicLoop(name, 0.6f, {{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}},
                          Waveform::Sine, 0.25f);
     }},
    {"music_game",
     [](const char* name) {
         return MusicLoop(name, 0.5f, {{57, 60, 64}, {53, 57, 60}, {48, 52, 55}, {55, 59, 62}},
                          Waveform::Square, 0.15f);
     }},
};

}  // namespace

void ClipLibrary::Add(AudioClip clip) {
    std::string name = clip.name;
    // A clip of the same name is overwritten in place, so pointers from Find stay valid and see
    // the new samples.
    clips_[name] = std::move(clip);
}

const AudioClip* ClipLibrary::Find(const std::string& name) const {
    auto it = clips_.find(name);
    return it != clips_.end() ? &it->second : nullptr;
}

std::vector<std::string> ClipLibrary::Names() const {
    std::vector<std::string> names;
    names.reserve(clips_.size());
    for (const auto& [name, clip] : clips_) names.push_back(name);
    return names;
}

const ClipLibrary& ClipLibrary::BuiltIn() {
    static const ClipLibrary library = Synthesise();
    return library;
}

ClipLibrary ClipLibrary::Synthesise() {
    ClipLibrary lib;
    for (const EffectRecipe& effect : kEffects) lib.Add(Effect(effect.name, effect.recipe));
    for (const MusicRecipe& music : kMusic) lib.Add(music.make(music.name));
    return lib;
}

bool ClipLibrary::IsBuiltIn(std::string_view name) {
    // `name` is a string_view, so this compares characters, not pointers.
    const auto named = [name](const auto& recipe) { return recipe.name == name; };
    return std::any_of(std::begin(kEffects), std::end(kEffects), named) ||
           std::any_of(std::begin(kMusic), std::end(kMusic), named);
}

}  // namespace pf

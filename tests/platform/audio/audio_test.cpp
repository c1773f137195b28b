/*
 * Exercises playback from AudioSource through AudioSystem to an optional mixer device, and then
 * the built-in clips. No device is open unless a test opens one, and voices run out as frames are
 * stepped, so the tests call StepFrames instead of waiting. played() is the record of what was
 * started, with the values of that moment, while isPlaying() and voiceCount() tell what is still
 * running. The two device tests choose SDL's driver through the environment before they open it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/mixer_sink.h"
#include "platform/core/engine.h"
#include "platform/core/inspector.h"
#include "platform/log/log.h"

namespace pf {
namespace {

// Sets an environment variable for the life of the object.
class ScopedEnv {
public:
    // The old value is copied before it is overwritten, since setenv may invalidate the pointer
    // from getenv. The name is kept as a pointer and must outlive the object.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        setenv(name, value, 1);
    }
    ~ScopedEnv() {
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            // The variable did not exist before, so it is removed; setting it to an empty string
            // would leave a different environment.
            unsetenv(name_);
        }
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

class AudioTest : public ::testing::Test {
protected:
    // The source belongs to its game object, so the returned pointer is good only until that
    // object is destroyed.
    AudioSource* MakeSource(const std::string& clip, const char* name = "speaker") {
        GameObject* object = CreateGameObject(name);
        auto* source = object->AddComponent<AudioSource>();
        source->clip = clip;
        return source;
    }
    AudioSystem& audio() { return engine.GetSystem<AudioSystem>(); }
    // Frames of the 60 fps step needed to cover `seconds`, plus one.
    static int FramesFor(double seconds) { return static_cast<int>(std::ceil(seconds * 60)) + 1; }

    // Declared before the engine, so it is built first and destroyed last and spans the engine's
    // whole life.
    LogCapture log;
    Engine engine;
};

TEST_F(AudioTest, PlayRecordsNamePitchFrameAndLoop) {
    AudioSource* source = MakeSource("merge");
    engine.StepFrames(3);
    source->pitch = 0.9f;
    source->Play();
    // Loop, clip and pitch change after the first Play, whose record must still say merge, 0.9 and
    // not looping.
    source->loop = true;
    source->clip = "music_game";
    source->pitch = 1;
    source->Play();
    source->PlayOneShot("coin", 0.5f);

    ASSERT_EQ(audio().played().size(), 3u);
    const PlayedSound& merge = audio().played()[0];
    EXPECT_EQ(merge.name, "merge");
    EXPECT_FLOAT_EQ(merge.pitch, 0.9f);
    EXPECT_EQ(merge.frame, 3);
    EXPECT_FALSE(merge.loop);
    EXPECT_TRUE(audio().played()[1].loop);
    EXPECT_EQ(audio().played()[2].name, "coin");
    EXPECT_FLOAT_EQ(audio().played()[2].volume, 0.5f);
    EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0);
}

TEST_F(AudioTest, AClipSoundsForItsLengthAtItsPitchUnlessItLoops) {
    // Read from the library, so the test still holds if the sound is made longer or shorter.
    const double length = audio().clips().Find("gameover")->duration();
    AudioSource* normal = MakeSource("gameover", "normal");
    AudioSource* low = MakeSource("gameover", "low");
    AudioSource* looping = MakeSource("gameover", "looping");
    low->pitch = 0.5f;
    looping->loop = true;
    normal->Play();
    low->Play();
    looping->Play();

    // At pitch 0.5 the low source needs two clip lengths. With a clip of 1 second, the first 61
    // frames end the normal source, and low, which needs 120, ends within the 122 frames of both
    // batches.
    engine.StepFrames(FramesFor(length));
    EXPECT_FALSE(normal->isPlaying());
    EXPECT_TRUE(low->isPlaying()) << "half the pitch lasts twice as long";
    engine.StepFrames(FramesFor(length));
    EXPECT_FALSE(low->isPlaying());
    EXPECT_TRUE(looping->isPlaying());
    EXPECT_EQ(audio().voiceCount(), 1u);
}

TEST_F(AudioTest, StopEndsPlayAndOneShotsAndPlayRestarts) {
    AudioSource* source = MakeSource("music_menu");
    source->loop = true;
    source->Play();
    // The one-shot gets a voice of its own beside the looping clip, and the single Stop below has
    // to end both.
    source->PlayOneShot("explode");
    EXPECT_TRUE(source->isPlaying());
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(audio().voiceCount(), 0u);

    source->Play();
    source->Play();  // from the start again: still one voice
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(audio().voiceCount(), 1u);
    // Three calls of Play and one one-shot. Neither stopping nor restarting takes anything out of
    // the record.
    EXPECT_EQ(audio().played().size(), 4u);
}

TEST_F(AudioTest, ADestroyedOrDisabledSourceFallsSilent) {
    struct Case {
        const char* what;
        void (*end)(GameObject*);
        // Steps allowed before silence is due: Destroy gets one frame to take effect, while the
        // other two must silence the source at once.
        int frames;
    };
    const Case cases[] = {
        {"Destroy", [](GameObject* o) { Destroy(o); }, 1},
        {"DestroyImmediate", [](GameObject* o) { DestroyImmediate(o); }, 0},
        {"SetActive(false)", [](GameObject* o) { o->SetActive(false); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AudioSource* source = MakeSource("music_game");
        source->loop = true;
        source->Play();
        source->PlayOneShot("bomb");
        // This also proves that the previous case left no voice behind, as the engine is shared by
        // all three.
        ASSERT_EQ(audio().voiceCount(), 2u);
        // The object may be gone after this, so the checks below ask the audio system and not the
        // source.
        c.end(source->gameObject());
        engine.StepFrames(c.frames);
        EXPECT_EQ(audio().voiceCount(), 0u);
    }
}

TEST_F(AudioTest, MasterVolumeAndMuteSilenceWhatIsStarted) {
    AudioSource* source = MakeSource("tap");
    source->volume = 0.5f;
    source->Play();
    AudioListener::SetVolume(0);
    source->Play();
    AudioListener::SetVolume(3);  // clamped to 1
    source->mute = true;
    source->Play();

    ASSERT_EQ(audio().played().size(), 3u);
    // The record holds the source volume times the master volume at the start: 0.5 x 1, then 0.5 x
    // 0. The third is 0 because of the mute alone, as the master is back at 1.
    EXPECT_FLOAT_EQ(audio().played()[0].volume, 0.5f);
    EXPECT_FLOAT_EQ(audio().played()[1].volume, 0.0f);
    EXPECT_FLOAT_EQ(audio().played()[2].volume, 0.0f);
    EXPECT_FLOAT_EQ(AudioListener::volume(), 1.0f);
    EXPECT_TRUE(source->isPlaying()) << "a muted sound still runs its course";
}

TEST_F(AudioTest, AnUnknownClipPlaysNothingAndWarnsOnce) {
    AudioSource* source = MakeSource("no_such_sound");
    source->Play();
    // The second call must stay quiet, or a missing clip played every frame would flood the log.
    source->Play();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(audio().played().empty());
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
}

TEST_F(AudioTest, DumpShowsTheLastSoundsPlayed) {
    AudioSource* source = MakeSource("pop");
    // One step follows each Play, so sound i starts in frame i and the last one carries frame 24.
    for (int i = 0; i < 25; ++i) {
        source->pitch = 1.0f + 0.01f * static_cast<float>(i);
        source->Play();
        engine.StepFrames(1);
    }
    const nlohmann::json sounds = engine.GetSystem<Inspector>().Dump()["sounds"];
    // The dump is cut to the newest kRecentShown sounds with the latest at the back, while
    // played() still holds all 25.
    ASSERT_EQ(sounds["recent"].size(), AudioSystem::kRecentShown);
    EXPECT_EQ(sounds["recent"].back()["name"], "pop");
    EXPECT_EQ(sounds["recent"].back()["frame"], 24);
    EXPECT_EQ(sounds["device"], false);
    EXPECT_EQ(audio().played().size(), 25u) << "headless keeps every sound";
}

TEST_F(AudioTest, NoSoundDeviceIsSilenceNotAnError) {
    // Set before OpenDevice because SDL looks at it when audio is opened.
    ScopedEnv driver("SDL_AUDIODRIVER", "no_such_driver");
    EXPECT_FALSE(audio().OpenDevice(OpenMixerSink));
    EXPECT_FALSE(audio().hasDevice());
    // The failure is told once, as information, so a machine without sound does not look broken.
    // Playing afterwards is still recorded and timed.
    EXPECT_EQ(log.Count(LogLevel::Info), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0);
    AudioSource* source = MakeSource("coin");
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(audio().played().size(), 1u);
}

// SDL's dummy driver is a device that consumes sound without hardware: the mixer path runs.
TEST_F(AudioTest, TheMixerPlaysStopsAndFollowsItsSources) {
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    AudioSource* music = MakeSource("music_menu", "music");
    music->loop = true;
    music->pitch = 1.25f;
    music->Play();
    ASSERT_TRUE(audio().OpenDevice(OpenMixerSink));
    EXPECT_TRUE(music->isPlaying()) << "music from before the device opened goes on it";
    AudioSource* effect = MakeSource("merge", "effect");
    // Each Play restarts the same source at a new pitch: three more records, but no pile of
    // voices.
    for (float pitch : {0.8f, 0.95f, 1.1f}) {
        effect->pitch = pitch;
        effect->Play();
    }
    EXPECT_TRUE(music->isPlaying());
    EXPECT_TRUE(effect->isPlaying());
    engine.StepFrames(1);
    // Changed while the music sounds, so the next step runs with the new volumes against an open
    // device.
    music->volume = 0.2f;
    AudioListener::SetVolume(0.5f);
    engine.StepFrames(1);
    Destroy(music->gameObject());
    engine.StepFrames(1);
    // One start of the music and three of the effect; destroying the music's object removes no
    // record.
    EXPECT_EQ(audio().played().size(), 4u);
    effect->Stop();
    EXPECT_FALSE(effect->isPlaying());
    // The music's voice went with its object and the effect's with Stop.
    EXPECT_EQ(audio().voiceCount(), 0u);

    AudioSource* ambience = MakeSource("music_game", "ambience");
    ambience->loop = true;
    ambience->Play();
    audio().CloseDevice();
    EXPECT_FALSE(audio().hasDevice());
    EXPECT_TRUE(ambience->isPlaying()) << "closing the device keeps the voice, silent";
}

TEST(AudioClips, EveryBuiltInSoundIsAudibleAndStartsAndEndsAtSilence) {
    const ClipLibrary& library = ClipLibrary::BuiltIn();
    for (const char* name :
         {"click",   "tap",    "drop",          "merge",     "merge_big", "combo",       "bomb",
          "explode", "coin",   "coins_countup", "gameover",  "win",       "level_clear", "hint",
          "undo",    "error",  "pop",           "swipe",     "slide",     "diamond",     "reward",
          "unlock",  "button", "music_menu",    "music_game"}) {
        SCOPED_TRACE(name);
        const AudioClip* clip = library.Find(name);
        ASSERT_NE(clip, nullptr);
        // This must be an ASSERT, as front() and back() below are undefined for a clip without
        // samples.
        ASSERT_GT(clip->duration(), 0.01);
        EXPECT_LT(clip->duration(), 10.0);
        float peak = 0;
        // The peak is the largest absolute sample. A value above 0.1 counts as audible, and one
        // above 1 would leave the normal sample range and clip.
        for (float s : clip->samples) peak = std::max(peak, std::fabs(s));
        EXPECT_GT(peak, 0.1f);
        EXPECT_LE(peak, 1.0f);
        // A jump from or to silence is heard as a click, so both ends must lie near zero.
        EXPECT_LT(std::fabs(clip->samples.front()), 0.05f);
        EXPECT_LT(std::fabs(clip->samples.back()), 0.05f);
    }
}

// The names known without synthesis are exactly the synthesised ones.
TEST(AudioClips, TheBuiltInNamesAreKnownWithoutSynthesis) {
    const std::vector<std::string> names = ClipLibrary::BuiltIn().Names();
    for (const std::string& name : names) EXPECT_TRUE(ClipLibrary::IsBuiltIn(name)) << name;
    // Near misses: another case, one letter short, a trailing space, and the shared start of
    // music_menu and music_game. A match by prefix or without regard to case would fail here.
    for (const char* unknown : {"", "Click", "clic", "click ", "music"}) {
        EXPECT_FALSE(ClipLibrary::IsBuiltIn(unknown)) << unknown;
    }
}

}  // namespace
}  // namespace pf

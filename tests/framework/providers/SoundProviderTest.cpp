/*
 * Checks that the sound provider's actions, sent by key through the router, start and stop the
 * right audio sources. The fixture builds a SoundManager with two silent sources and registers the
 * provider; the test routes keys and then reads each source's state from the manager. No frame is
 * run between a route and its check, so the effect has to be immediate.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/scene/RegisterAudioTypes.h"
#include "engine/scene/Transform.h"
#include "framework/FrameworkFixture.h"
#include "framework/PellamVantor.h"
#include "framework/providers/SoundProvider.h"
#include "world/RegisterWorldTypes.h"
#include "world/sound/SoundManager.h"

namespace {

/// A silent WAV file of one second.
std::string Wav() {
    // The underscores take up the four bytes of the RIFF size, so this clip loads only with a
    // reader that does not rely on that field.
    std::string wav = "RIFF____WAVEfmt ";
    // Appends the low bytes of the value, lowest first, as WAV requires: put(8000, 4) adds 40 1F
    // 00 00.
    const auto put = [&wav](std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) wav += char((value >> (8 * i)) & 0xff);
    };
    // The format chunk: 16 bytes long, PCM, one channel, 8000 samples and 16000 bytes a second, 2
    // bytes a frame, 16 bits a sample. The 16000 data bytes below therefore last one second.
    put(16, 4), put(1, 2), put(1, 2), put(8000, 4), put(16000, 4), put(2, 2), put(16, 2);
    wav += "data";
    put(16000, 4);
    wav += std::string(16000, '\0');
    return wav;
}

/// A sound manager with the sources "tune" (looping) and "ping", and the sound provider on the router.
class SoundActions : public FrameworkTest {
protected:
    SoundActions() {
        // A static initialiser runs once per process, so the types are registered a single time
        // however many fixtures are built.
        static const bool registered = [] {
            engine::RegisterAudioTypes();
            RegisterWorldTypes();
            return true;
        }();
        (void)registered;
        engine::GameObject* object = engine::GameObject::Create("_SoundManager").Get();
        // Held inactive until audioSources is filled, so that the manager does not become active
        // with an empty list.
        object->SetActive(false);
        manager = object->AddComponent<SoundManager>();
        for (const char* name : {"tune", "ping"}) {
            engine::GameObject* child = engine::GameObject::Create(name).Get();
            child->GetTransform()->SetParent(object->GetTransform());
            auto* source = child->AddComponent<engine::AudioSource>();
            source->SetClip(engine::AudioClip::FromWav(Wav(), name));
            // The name is a bare character pointer; wrapping it in a string compares the text and
            // not the addresses.
            source->SetLoop(std::string(name) == "tune");
            manager->audioSources.emplace_back(source);
        }
        object->SetActive(true);
        router.RegisterProvider(SoundProvider::PROVIDER_SOUND, &provider);
    }
    // The router is shared and was given a pointer to a member, so it has to let go before the
    // provider is destroyed.
    ~SoundActions() override { router.UnregisterProvider(SoundProvider::PROVIDER_SOUND); }

    bool Playing(const char* name) const { return manager->GetAudioSource(name)->IsPlaying(); }

    SoundProvider provider;
    IRouter& router = PellamVantor::Instance().Router();
    SoundManager* manager = nullptr;
};

}  // namespace

TEST_F(SoundActions, PlayAndStopByNameOrAll) {
    router.Route("ACTION_SOUND_PLAY_MUSIC", {std::string("tune")});
    router.Route("ACTION_SOUND_PLAY_EFFECT", {std::string("ping")});
    EXPECT_TRUE(Playing("tune"));
    EXPECT_TRUE(Playing("ping"));
    router.Route("ACTION_SOUND_STOP_MUSIC", {std::string("tune")});
    router.Route("ACTION_SOUND_STOP_EFFECT", {std::string("ping")});
    EXPECT_FALSE(Playing("tune"));
    EXPECT_FALSE(Playing("ping"));

    router.Route("ACTION_SOUND_PLAY_MUSIC", {std::string("tune")});
    router.Route("ACTION_SOUND_PLAY_EFFECT", {std::string("ping")});
    // Both sources play again here, so stopping all music must silence "tune" and leave "ping"
    // alone.
    router.Route("ACTION_SOUND_STOP_ALL_MUSIC", {});
    EXPECT_FALSE(Playing("tune"));
    EXPECT_TRUE(Playing("ping"));
    router.Route("ACTION_SOUND_STOP_ALL_EFFECT", {});
    EXPECT_FALSE(Playing("ping"));

    // A name of another type plays nothing.
    router.Route("ACTION_SOUND_PLAY_EFFECT", {3});
    EXPECT_FALSE(Playing("ping"));
}

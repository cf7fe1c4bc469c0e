/*
 * Puts the player's music and effects switches in front of the generic manager's playback by name,
 * and sends gunshots to pooled copies. At creation the one live manager fills the pools, reads
 * both settings and then listens for changes, which arrive in OnToggle and update the flags that
 * the play methods test. Destruction takes the listeners off again.
 */
#include "world/sound/SoundManager.h"

#include "data/context/GameContext.h"

namespace {

std::vector<std::string> Split(std::string_view text, char separator) {
    std::vector<std::string> parts;
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find(separator, start);
        // Empty parts are kept: "a,,b" gives "a", "" and "b", and a text without the separator
        // comes back whole as one part.
        parts.emplace_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) return parts;
        start = end + 1;
    }
}

// Registering and unregistering each build their own listener here, so both name the same manager
// and method.
GameContext::KvListener<bool> Toggle(SoundManager* manager) {
    return GameContext::KvListener<bool>(manager, &SoundManager::OnToggle);
}

}  // namespace

void SoundManager::Reflect(engine::TypeBuilder<SoundManager>& type) {
    type.Base<engine::Script>();
    ReflectManager(type);
    type.Field("playMusic", &SoundManager::playMusic).Field("playEffect", &SoundManager::playEffect);
}

void SoundManager::OnCreate() {
    // The base must run first, since the check on IsInstance below relies on the singleton being
    // settled.
    SingletonScript::OnCreate();
    // A copy that a later scene brings along goes at the end of the frame: it makes no pools and, above all,
    // does not listen to the settings, which would leave a listener behind on a manager that is gone.
    if (!IsInstance()) return;
    for (const std::string& name : Split(DULPLICATE, ',')) WarmUp(name);
    GameContext& context = GameContext::Instance();
    playMusic = context.setting_music();
    playEffect = context.setting_sound();
    context.RegisterKvListener<bool>(std::string(GameContext::SETTING_MUSIC), Toggle(this));
    context.RegisterKvListener<bool>(std::string(GameContext::SETTING_SOUND), Toggle(this));
    listening = true;
}

void SoundManager::OnDestroyed() {
    // Set only at the end of a full OnCreate, so a surplus copy that returned early has nothing to
    // take off.
    if (!listening) return;
    GameContext& context = GameContext::Instance();
    context.UnregisterKvListener<bool>(std::string(GameContext::SETTING_MUSIC), Toggle(this));
    context.UnregisterKvListener<bool>(std::string(GameContext::SETTING_SOUND), Toggle(this));
    listening = false;
}

void SoundManager::PlayMusic(const std::string& name) {
    if (playMusic) AbsSoundManager::PlayMusic(name);
}

void SoundManager::PlayEffect(const std::string& name, bool restart) {
    if (!playEffect) return;
    if (std::string_view(DULPLICATE).find(name) != std::string_view::npos) {
        AudioSourceRecycle* pool = GetOrNewAudioSourceRecycle(name);
        const auto item = pool ? pool->Retain() : nullptr;
        // `restart` plays no part on this path, as each shot gets its own copy. When no copy is to
        // be had, the call falls through to the ordinary single source.
        if (engine::AudioSource* copy = item ? item->audio.TryGet() : nullptr) {
            copy->Stop();
            copy->Play();
            // The action holds the item until the clip has run its length, and only then does the
            // copy go back to its pool.
            Handler::Instance().HandleDelay(Handler::Action([item] { item->Release(); }), copy->ClipLength(), true);
            return;
        }
    }
    AbsSoundManager::PlayEffect(name, restart);
}

void SoundManager::OnToggle(const std::string& key, const bool&, const bool& newValue,
                            const std::vector<engine::Value>&) {
    if (key == GameContext::SETTING_MUSIC) {
        // The flag must change before PlayMusic is called, because PlayMusic tests it and would
        // otherwise stay silent on switching on.
        playMusic = newValue;
        if (newValue) {
            PlayMusic(std::string(kMenuMusic));
        } else {
            StopMusic(std::string(kMenuMusic));
        }
    } else if (key == GameContext::SETTING_SOUND) {
        // Only later effects are affected; one that is already sounding plays on.
        playEffect = newValue;
    }
}

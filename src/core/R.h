/*
 * Gathers fixed texts into nested structs, so that other code names a scene, layer, sound,
 * template or object through an identifier such as `R::Sound::reload`. The structs hold no state
 * and need no instance; each constant is a pointer to a string literal, usable at compile time. A
 * misspelt identifier stops the build, whereas a wrong text compiles and shows up only when a
 * lookup misses. Compare a constant by its text, for instance through `std::string`, because `==`
 * between two `const char*` compares addresses.
 */
#pragma once

// The names that tie the code to the content: scenes, layers, sounds and the objects and templates that the
// code looks up. A constant is its text made into an identifier: characters that cannot stand in one are
// dropped, each '/' of a path becomes "___", and a leading digit gets a '_'.
struct R {
    // `PlayingPvp` begins with the whole text of `Playing`, so a test by prefix would take one
    // scene for the other; compare the full name.
    struct Scene {
        static constexpr const char* Loading = "Loading";
        static constexpr const char* Main = "Main";
        static constexpr const char* Playing = "Playing";
        static constexpr const char* PlayingPvp = "PlayingPvp";
    };

    // These are names, not layer numbers, so the order of the lines carries no meaning. `Scene1`
    // and `Scene2` are layers too and have no counterpart in `R::Scene`.
    struct Layer {
        static constexpr const char* Default = "Default";
        static constexpr const char* TransparentFX = "TransparentFX";
        // The text keeps its space while the identifier loses it, so the text cannot be derived
        // from the identifier.
        static constexpr const char* IgnoreRaycast = "Ignore Raycast";
        static constexpr const char* Water = "Water";
        static constexpr const char* Scene1 = "Scene1";
        static constexpr const char* Scene2 = "Scene2";
        static constexpr const char* UI = "UI";
        static constexpr const char* Item1 = "Item1";
        static constexpr const char* Item2 = "Item2";
        static constexpr const char* Item3 = "Item3";
        static constexpr const char* Player1 = "Player1";
        static constexpr const char* Player2 = "Player2";
        static constexpr const char* Wanted = "Wanted";
        static constexpr const char* Effect = "Effect";
        static constexpr const char* Nav = "Nav";
    };

    // Three sounds have a partner whose text ends in `_npc`: `assault_fire`, `pistol_shoot` and
    // `roduza_shoot`. `RPG_shoot` has none, so a name built by appending the suffix is not always
    // in this list.
    struct Sound {
        static constexpr const char* assault_fire = "assault_fire";
        static constexpr const char* assault_fire_npc = "assault_fire_npc";
        static constexpr const char* bgm_mainpage = "bgm_mainpage";
        static constexpr const char* bgm_nervous = "bgm_nervous";
        static constexpr const char* bullet_time = "bullet_time";
        static constexpr const char* button = "button";
        static constexpr const char* city = "city";
        static constexpr const char* explode = "explode";
        static constexpr const char* headshot = "headshot";
        static constexpr const char* helicopter = "helicopter";
        static constexpr const char* hit_ground = "hit_ground";
        static constexpr const char* hit_man = "hit_man";
        static constexpr const char* load = "load";
        static constexpr const char* open_scope = "open_scope";
        static constexpr const char* pistol_shoot = "pistol_shoot";
        static constexpr const char* pistol_shoot_npc = "pistol_shoot_npc";
        static constexpr const char* reload = "reload";
        static constexpr const char* roger = "roger";
        static constexpr const char* RPG_shoot = "RPG_shoot";
        static constexpr const char* scream = "scream";
        static constexpr const char* roduza_shoot = "roduza_shoot";
        static constexpr const char* roduza_shoot_npc = "roduza_shoot_npc";
        static constexpr const char* upgrade = "upgrade";
        static constexpr const char* walk = "walk";
        static constexpr const char* win = "win";
        static constexpr const char* zoom = "zoom";
    };

    /// The templates of the scene singletons.
    struct Resources {
        // `_Global`, `_SoundManager` and `_EffectManager` stand here and in `R::GameObject` with
        // equal text. They are separate constants, so renaming one side leaves the other as it
        // was.
        static constexpr const char* _Global = "_Global";
        static constexpr const char* _SoundManager = "_SoundManager";
        static constexpr const char* _EffectManager = "_EffectManager";
        static constexpr const char* AssetBundleLoader = "AssetBundleLoader";
    };

    /// The objects of the scene singletons.
    struct GameObject {
        // Inside `R` the plain name `GameObject` means this struct of texts; the scene class is
        // `engine::GameObject`.
        static constexpr const char* _Global = "_Global";
        static constexpr const char* _Handler = "_Handler";
        static constexpr const char* _TimeProvider = "_TimeProvider";
        static constexpr const char* _WidgetManager = "_WidgetManager";
        static constexpr const char* _GunCamera = "_GunCamera";
        static constexpr const char* _GunCameraParent = "_GunCameraParent";
        static constexpr const char* _SoundManager = "_SoundManager";
        static constexpr const char* _SceneMapDistrict = "_SceneMapDistrict";
        static constexpr const char* _GameManager = "_GameManager";
        static constexpr const char* _SpawnManager = "_SpawnManager";
        static constexpr const char* _EffectManager = "_EffectManager";
        static constexpr const char* _NavDispatcher = "_NavDispatcher";
    };
};

#pragma once

#include <string>

/// Marks the toast request and the achievements as events; the bus does not require it.
class IEvent {
public:
    virtual ~IEvent() = default;
};

/// The base of the game's own events.
class AbsRoduzaEvent {
public:
    virtual ~AbsRoduzaEvent() = default;
};

/// A shot hit a head.
class HeadShotEvent : public AbsRoduzaEvent {};

/// The mission was won or lost: the HUD hides its controls.
class HidePlayingEvent : public AbsRoduzaEvent {};

/// Shows or hides the warning that a person is under attack.
class NpcWarningEvent : public AbsRoduzaEvent {
public:
    static constexpr const char* C_UNDERATTACK = "Your are under attack!";

    NpcWarningEvent(std::string id, std::string content, bool show)
        : id(std::move(id)), content(std::move(content)), show(show) {}

    /// The spawn row of the person concerned.
    std::string id;
    /// The warning shown; empty when hiding.
    std::string content;
    bool show = false;
};

/// The soccer ball scored.
class SoccerGoalEvent : public AbsRoduzaEvent {};

/// The soccer ball left the field.
class SoccerOutEvent : public AbsRoduzaEvent {};

#pragma once

#include <memory>
#include <type_traits>

#include "core/messages/Args.h"
#include "engine/scene/Routine.h"

template <class TTarget, class TEnum>
class CrFSMMachine;

/// The four routine slots of a state.
enum class CrSlot { Enter, Exit, Pause, Continue };

/// A state whose entry, exit, pause and continuation are resumable routines, made on demand by the four
/// factories. Reading a slot makes its routine when there is none; rewinding a slot replaces its routine with
/// a fresh one, so that the next run starts from the beginning. A routine does nothing until it is stepped.
template <class TTarget, class TEnum>
class CrFSMState {
    static_assert(std::is_enum_v<TEnum>, "TEnum must be an enumerated type");

public:
    using Machine = CrFSMMachine<TTarget, TEnum>;

    CrFSMState(TTarget* target, TEnum enumValue, Machine* machine) { Init(target, enumValue, machine); }
    virtual ~CrFSMState() = default;
    CrFSMState(const CrFSMState&) = delete;
    CrFSMState& operator=(const CrFSMState&) = delete;

    /// The owning machine.
    Machine* machine = nullptr;
    /// What the state acts on.
    TTarget* target = nullptr;
    TEnum enumValue{};
    /// The state that was current when a change last entered this one; empty when there was none.
    std::weak_ptr<CrFSMState> previous;
    /// The state that a change or an interrupt was last started towards from this one; never cleared by the
    /// machine.
    std::weak_ptr<CrFSMState> next;
    /// The arguments of the latest request that queued this state.
    Args messageParams;

    /// The routine in a slot, made first when the slot is empty.
    virtual engine::Routine Cr(CrSlot slot) {
        engine::Routine& stored = SlotOf(slot);
        if (!stored.IsValid()) stored = Make(slot);
        return stored;
    }
    /// Rewinds a slot: its routine is replaced by a fresh one.
    virtual void Rewind(CrSlot slot) { SlotOf(slot) = Make(slot); }

    engine::Routine EnterCr() { return Cr(CrSlot::Enter); }
    engine::Routine ExitCr() { return Cr(CrSlot::Exit); }
    engine::Routine PauseCr() { return Cr(CrSlot::Pause); }
    engine::Routine ContinueCr() { return Cr(CrSlot::Continue); }

    /// Rewinds enter, exit, pause and continue, in that order.
    virtual void Reset() {
        for (CrSlot slot : {CrSlot::Enter, CrSlot::Exit, CrSlot::Pause, CrSlot::Continue}) Rewind(slot);
    }
    /// Called on the machine's passes while this state is current and nothing waits.
    virtual void Update() = 0;
    virtual void SetMessage(Args params) { messageParams = std::move(params); }

protected:
    void Init(TTarget* target_, TEnum enumValue_, Machine* machine_) {
        target = target_;
        enumValue = enumValue_;
        machine = machine_;
    }

    virtual engine::Routine Enter() = 0;
    virtual engine::Routine Exit() = 0;
    virtual engine::Routine Pause() = 0;
    virtual engine::Routine Continue() = 0;

    engine::Routine enter, exit, pause, continu;

private:
    engine::Routine& SlotOf(CrSlot slot) {
        switch (slot) {
            case CrSlot::Enter: return enter;
            case CrSlot::Exit: return exit;
            case CrSlot::Pause: return pause;
            case CrSlot::Continue: break;
        }
        return continu;
    }
    engine::Routine Make(CrSlot slot) {
        switch (slot) {
            case CrSlot::Enter: return Enter();
            case CrSlot::Exit: return Exit();
            case CrSlot::Pause: return Pause();
            case CrSlot::Continue: break;
        }
        return Continue();
    }
};

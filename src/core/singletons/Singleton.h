#pragma once

/// A plain object of which the game keeps one, made on first use and never destroyed: the facade, the player
/// state, the task manager. Others may still make their own instances with the constructor; those are not the
/// registered one. Main thread only: the first use is not guarded by a lock.
template <class T>
class Singleton {
public:
    static T& Instance() {
        if (!sInstance) sInstance = new T();
        return *sInstance;
    }
    /// The instance if it has been made, else none.
    static T* TryInstance() { return sInstance; }

protected:
    Singleton() = default;

private:
    static inline T* sInstance = nullptr;  // Lives until the process ends, by design.
};

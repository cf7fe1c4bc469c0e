#pragma once

/// The instances made of every `Singleton`, so that a test can leave the process as it found it.
class SingletonRegistry {
public:
    /// Destroys every instance made so far, the last made first, so that the next `Instance` of each makes a
    /// fresh one. The game never calls it; nothing may hold on to an instance across the call.
    static void DestroyAll();

private:
    template <class T>
    friend class Singleton;
    /// Notes an instance just made, with the way to destroy it.
    static void Made(void (*destroy)());
};

/// A plain object of which the game keeps one, made on first use and kept until the process ends: the facade,
/// the player state, the task manager. Others may still make their own instances with the constructor; those are not
/// the registered one. Main thread only: the first use is not guarded by a lock.
template <class T>
class Singleton {
public:
    static T& Instance() {
        if (!sInstance) {
            sInstance = new T();
            SingletonRegistry::Made(&Destroy);
        }
        return *sInstance;
    }
    /// The instance if it has been made, else none.
    static T* TryInstance() { return sInstance; }

protected:
    Singleton() = default;

private:
    static void Destroy() {
        T* instance = sInstance;
        sInstance = nullptr;
        delete instance;
    }

    static inline T* sInstance = nullptr;
};

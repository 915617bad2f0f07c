/*
 * Hands out one shared T through a static reference that is filled on first use under a mutex.
 * Once a T has been destroyed, a quitting flag makes later requests return null instead of
 * building a new object during teardown. The statics belong to the template, so each T has its own
 * instance, lock and flag.
 */
#pragma once
// A lazily created single instance of a component type T, found in the loaded scenes or made on
// a persistent object of its own. Nothing in the game derives from it; it is kept for tools.
//
//   class Jukebox : public Singleton<Jukebox> { ... };  Jukebox* j = Jukebox::Instance();
#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>
#include <typeinfo>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

template <class T>
class Singleton : public qm::Component {
public:
    static T* Instance() {
        if (applicationIsQuitting) {
            qm::Log::warning(
                "core", "[Singleton] Instance '" + typeName() +
                            "' already destroyed on application quit. Won't create again - returning null.");
            return nullptr;
        }
        // The mutex is not recursive, so code that runs while it is held, such as T's constructor,
        // must not ask for the same Instance() again.
        std::lock_guard lock(_lock);
        // Without an engine the search is skipped and the stored reference is returned as it is,
        // which may be null.
        if (!_instance && qm::Engine::exists()) {
            qm::Engine& e = qm::Engine::current();
            auto found = e.findObjectsOfType<T>();
            if (found.size() > 1) {
                qm::Log::error(
                    "core",
                    "[Singleton] Something went really wrong  - there should never be more than 1 singleton! "
                    "Reopenning the scene might fix it.");
                _instance = found.front();
                return _instance.get();
            }
            if (found.empty()) {
                qm::GameObject& g = e.createObject("~" + typeName());
                T* t;
                {
                    qm::Engine::ConstructionScope scope(e);
                    t = &g.template addComponent<T>();
                }
                e.markPersistent(g);
                _instance = t;
                qm::Log::info("core", "[Singleton] An instance of " + typeName() +
                                          " is needed in the scene, so '" + g.name +
                                          "' was created with DontDestroyOnLoad.");
            } else {
                _instance = found.front();
                qm::Log::info("core", "[Singleton] Using instance already created: " +
                                          found.front()->gameObject().name);
            }
        }
        return _instance.get();
    }

    // Test support: forget the quitting flag and the instance.
    static void resetForTests() {
        applicationIsQuitting = false;
        _instance.reset();
    }

protected:
    // A subclass that overrides this has to call it too, or the flag stays false and Instance()
    // may create a new object during shutdown.
    void onDestroy() override { applicationIsQuitting = true; }

private:
    static std::string typeName() {
        int status = 0;
        // The demangler returns a malloc'd buffer, hence std::free as the deleter. If it fails,
        // the raw typeid name is used.
        std::unique_ptr<char, void (*)(void*)> n(
            abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status), std::free);
        return status == 0 && n ? std::string(n.get()) : typeid(T).name();
    }

    static inline qm::Ref<T> _instance;
    static inline std::mutex _lock;
    static inline bool applicationIsQuitting = false;
};

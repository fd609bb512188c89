#pragma once

#include <functional>

namespace halvoro {

class UserDefaults;

// What the walkthrough's steps ask of the desktop. Every call returns at once; the answers
// come on the main thread.
struct OnboardingServices {
    // Asks for the microphone; `done` runs once the user or the system answered.
    std::function<void(std::function<void()> done)> requestMicrophone = [](auto done) { done(); };
    // Turns the session's accessibility bus on; `done(false)` when that was refused.
    std::function<void(std::function<void(bool enabled)> done)> enableAccessibility =
        [](auto done) { done(false); };
    // Whether a sound-settings program exists, and opening it.
    std::function<bool()> hasSoundSettings = [] { return false; };
    std::function<void()> openSoundSettings = [] {};
    // The preferences a step writes (the translation target); null: the standard store.
    UserDefaults* defaults = nullptr;
};

}  // namespace halvoro

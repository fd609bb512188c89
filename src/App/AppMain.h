#pragma once

#include <optional>

#include "App/AppDependencies.h"
#include "App/AppEnvironment.h"

namespace halvoro {

// Switches only the test entry sets; the shipped app runs with the defaults.
struct AppOptions {
    bool failRelaunch = false;  // the new instance of a relaunch exits at once
    // How long a start waits for the running instance's answer; none: the relay's own time.
    std::optional<int> instanceReplyMs;
};

class Relauncher;

// The Linux implementations of everything the coordinator takes; `relauncher` outlives
// the coordinator.
AppDependencies makeSystemDependencies(const AppEnvironment& environment, const AppOptions& options,
                                       Relauncher& relauncher);

// The program: hands a second start's URLs (or a plain reopen) to the running instance
// and exits, or runs the app until it quits. Returns the process's exit status.
int runApp(int argc, char** argv, const AppEnvironment& environment, const AppOptions& options);

}  // namespace halvoro

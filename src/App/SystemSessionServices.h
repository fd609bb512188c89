#pragma once

#include <functional>

#include "App/AppEnvironment.h"
#include "App/Session/LiveDictationSession.h"

namespace halvoro {

class DesktopScreens;
class UserDefaults;

// The session's services on this desktop: the backend's recognition, cleanup and assistant
// endpoints under `environment.backendURL`, the default microphone, the X11 key monitor,
// the injection chain and the floating panels. `indicator` gives the coordinator's
// indicator, made before the session; `screens` and `defaults` outlive the session.
LiveDictationSession::ServiceFactory systemSessionServices(
    AppEnvironment environment, UserDefaults& defaults, DesktopScreens& screens,
    std::function<std::shared_ptr<SessionIndicator>()> indicator);

}  // namespace halvoro

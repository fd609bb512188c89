#pragma once

namespace halvoro {

// The main window's panes, in sidebar order.
enum class MainPane {
    home,
    history,
    dictionary,
    shortcuts,
    voiceLanguage,
    assistant,
    writingStyle,
    appearance,
    privacyData,
    helpAbout,
    account,
};

}  // namespace halvoro

#pragma once

#include <QString>

namespace halvoro {

// The app's own modal windows: alerts, notices, confirmations, file dialogs, whatever shows
// them. While one is up it holds the focus, so a dictation would type into it.
namespace ModalWindow {

// The modal window up now, named for the log ("update notice"), or empty when none is. The
// name comes from the window's object name ("updateNotice"), else from its class
// ("QFileDialog" gives "file dialog").
QString activeName();

}  // namespace ModalWindow

}  // namespace halvoro

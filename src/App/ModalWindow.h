#pragma once

#include <QString>

namespace halvoro {

// The app's own modal windows: alerts, notices, confirmations, file dialogs, whatever shows
// them. While one holds the keyboard focus a dictation would type into it.
namespace ModalWindow {

// The modal window or alert that has the keyboard now, named for the log ("update notice"),
// or empty when none has: none is up, or the keys go to another application. A modal window
// has them too while the user is in one of the windows it blocks. The name comes from the
// window's object name ("updateNotice"), else from its class ("QFileDialog" gives "file
// dialog").
QString activeName();

}  // namespace ModalWindow

}  // namespace halvoro

/*
 * Refresh reports on the next event-loop turn, adopting `live` into `state` and emitting `changed`
 * only when they differ.
 */
#include "AppFakes.h"

#include <QTimer>

namespace halvoro::test {

void FakePermissionProbe::refresh() {
    ++refreshes;
    QTimer::singleShot(0, this, [this] {
        hasRead = true;
        if (live && *live != state) {
            state = *live;
            emit changed(state);
        }
        emit refreshed(state);
    });
}

}  // namespace halvoro::test

#include "AppFakes.h"

#include <QTimer>

namespace halvoro::test {

void FakePermissionProbe::refresh() {
    QTimer::singleShot(0, this, [this] {
        hasRead = true;
        emit refreshed(state);
    });
}

}  // namespace halvoro::test

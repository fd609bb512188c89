#pragma once

#include <QObject>
#include <cstdint>
#include <functional>
#include <memory>

#include "Platform/PanelTimer.h"

namespace halvoro {

struct SessionServices;
struct SessionValues;

// Reads the front application (and for "Ask" its selection) at the press into the session's
// values. Over AT-SPI and X the read may block, so it runs on a worker, and the transcript's
// routing waits for it, bounded; our own windows are read at once. Main thread; the answer of
// a read that a newer one replaced is dropped.
class FrontContextReader : public QObject {
  public:
    static constexpr std::int64_t frontContextWaitMs = 1'500;

    // `route` routes the transcript once the read is in or has been waited for long enough.
    FrontContextReader(const SessionServices& services, SessionValues& values,
                       std::function<void()> route, std::unique_ptr<PanelTimer> wait);

    void readFrontContext(bool wantSelection);
    // Routes now, or once the read under way answers.
    void routeWhenRead();
    void cancelWait();
    bool isRouteWaiting() const { return routeWaiting_; }

  private:
    const SessionServices& services_;
    SessionValues& values_;
    std::function<void()> route_;
    std::unique_ptr<PanelTimer> frontContextWait_;
    std::uint64_t contextSerial_ = 0;
    bool contextPending_ = false;
    bool routeWaiting_ = false;
};

}  // namespace halvoro

#pragma once

#include <QString>
#include <memory>
#include <optional>

#include "Injector/InjectionStrategyKind.h"

namespace halvoro {

class LocalStore;
class UserDefaults;
struct SessionClocks;
struct SessionValues;

// Writes one dictation-log row for every outcome of an insertion, from the session's values
// and the transcript-retention setting at that moment. Main thread; the store writes on its
// own queue.
class DictationRecorder {
  public:
    DictationRecorder(UserDefaults& defaults, const SessionClocks& clocks, SessionValues& values);

    // None while the store is not open.
    void setStore(std::shared_ptr<LocalStore> store);
    // Takes the capture's length, also when no row is written.
    void recordDictation(const QString& dictationID, const QString& text, bool success,
                         std::optional<InjectionStrategyKind> strategy);

  private:
    UserDefaults& defaults_;
    const SessionClocks& clocks_;
    SessionValues& values_;
    std::shared_ptr<LocalStore> store_;
};

}  // namespace halvoro

#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <stop_token>

namespace halvoro {

class LocalStore;
class SessionHost;
class UserDefaults;
struct SessionClocks;
struct SessionDictionary;
struct SessionServices;

// After a verified insertion of a cleaned dictation, watches the front field on a worker for
// the user's edit: the edit is stored as a correction, and one that swaps a single word or
// phrase not yet in the dictionary is offered in the suggestion panel. Main thread; one
// observation at a time, and a new dictation ends it.
class CorrectionObservation : public QObject {
  public:
    // `sessionActive` tells whether a newer dictation runs; its offer is then dropped.
    CorrectionObservation(SessionHost& host, UserDefaults& defaults,
                          const SessionServices& services, const SessionClocks& clocks,
                          const SessionDictionary& dictionary, std::function<bool()> sessionActive);
    ~CorrectionObservation() override;

    // None while the store is not open: nothing is observed then.
    void setStore(std::shared_ptr<LocalStore> store);
    void startCorrectionObservation(const QString& dictationID, const QString& injectedText);
    void cancel();

  private:
    void offerSuggestion(const QString& phrase, const QString& canonical);
    void acceptSuggestion(const QString& phrase, const QString& canonical);

    SessionHost& host_;
    UserDefaults& defaults_;
    const SessionServices& services_;
    const SessionClocks& clocks_;
    const SessionDictionary& dictionary_;
    std::function<bool()> sessionActive_;
    std::shared_ptr<LocalStore> store_;
    std::stop_source correctionTask_;
};

}  // namespace halvoro

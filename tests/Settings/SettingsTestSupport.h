/*
 * Helpers for the SettingsModel tests. FakeCoordinator builds the model's Callbacks, which log
 * each call into `calls` and give configurable answers. formatSettingsValues teaches a PropertyLog
 * to print the model's property types. WriteCounter and noteWrites listen to
 * UserDefaults::valueChanged to record which keys are written. Tests attach these before acting,
 * so a single log shows publishes, writes and callbacks in the order they happen.
 */
#pragma once

#include <QObject>
#include <QStringList>
#include <functional>
#include <memory>
#include <ostream>

#include "Platform/UserDefaults.h"
#include "Settings/SettingsModel.h"
#include "Store/DictionaryEntry.h"
#include "Store/SuggestionCandidate.h"
#include "support/PropertyLog.h"
#include "support/TestUtil.h"

// Readable failure output for Qt text.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace halvoro::test {

// The coordinator's side of a settings model: records each callback as a line in `calls`
// and answers the clear request as told.
struct FakeCoordinator {
    // One line per callback, for example "onOpenPermissionPane Privacy_Microphone".
    QStringList calls;
    // The answer the permission snapshot callback returns.
    PermissionState permissions{true, false, true};
    bool clearAnswer = true;
    bool paneOpens = true;  // what the open-settings request answers
    bool soundSettings = true;
    bool holdClear = false;  // keep the clear request unanswered in `pendingClear`
    // Holds a clear request's completion while holdClear is set; the test calls it to deliver the
    // answer.
    std::function<void(bool)> pendingClear;
    std::function<void(const QString&)> observe;  // also told every call, as it happens

    // The callbacks capture `this`, so this fake must outlive every model that holds them. The
    // entries are positional: dictionary change, clear, permission snapshot, open pane, indicator
    // change, dock visibility, relaunch, and the sound-settings query.
    SettingsModel::Callbacks callbacks() {
        // The line is appended before `observe` runs, so the observer sees it already present in
        // `calls`.
        auto record = [this](const QString& line) {
            calls.append(line);
            if (observe) {
                observe(line);
            }
        };
        return SettingsModel::Callbacks{
            [record] { record("onDictionaryChange"); },
            [this, record](std::function<void(bool)> done) {
                record("onClearCapturedData");
                // A held completion stays unanswered until the test calls pendingClear; otherwise
                // the answer is given at once, inside the request.
                if (holdClear) {
                    pendingClear = std::move(done);
                } else {
                    done(clearAnswer);
                }
            },
            [this, record] {
                record("permissionSnapshot");
                return permissions;
            },
            [this, record](const QString& pane, std::function<void(bool)> done) {
                record("onOpenPermissionPane " + pane);
                // The pane request answers synchronously with paneOpens.
                done(paneOpens);
            },
            [record] { record("onIndicatorPrefsChange"); },
            [record](bool visible) {
                record(QString("onDockVisibilityChange ") + (visible ? "true" : "false"));
            },
            [record] { record("onRelaunch"); },
            [this] { return soundSettings; },
        };
    }
};

// Renders entries as [phrase→canonical, ...].
inline QString describe(const std::vector<DictionaryEntry>& entries) {
    QStringList parts;
    for (const DictionaryEntry& entry : entries) {
        parts.append(entry.phrase + "→" + entry.canonical);
    }
    return "[" + parts.join(", ") + "]";
}

// Renders suggestions as [original→corrected×count, ...].
inline QString describe(const std::vector<SuggestionCandidate>& suggestions) {
    QStringList parts;
    for (const SuggestionCandidate& candidate : suggestions) {
        parts.append(candidate.original + "→" + candidate.corrected + "×" +
                     QString::number(candidate.count));
    }
    return "[" + parts.join(", ") + "]";
}

// Readable values for every property type of SettingsModel.
inline void formatSettingsValues(PropertyLog& log) {
    // The three flags print as 1 or 0, giving for example "permissions=1/1/1".
    log.format<PermissionState>([](const PermissionState& state) {
        return QString("%1/%2/%3")
            .arg(state.microphone)
            .arg(state.inputMonitoring)
            .arg(state.accessibility);
    });
    // Iterates in QMap key order, so the output is sorted by app ID.
    log.format<SettingsModel::ToneOverrides>([](const SettingsModel::ToneOverrides& map) {
        QStringList parts;
        for (auto it = map.begin(); it != map.end(); ++it) {
            parts.append(it.key() + ":" + it.value());
        }
        return "{" + parts.join(", ") + "}";
    });
    // The enum types print as their raw stored strings, the same text that is written to the
    // store.
    log.format<AppPreferences::ScriptPreference>(
        [](const AppPreferences::ScriptPreference& v) { return AppPreferences::toRaw(v); });
    log.format<AppPreferences::WaveformStyle>(
        [](const AppPreferences::WaveformStyle& v) { return AppPreferences::toRaw(v); });
    log.format<AppPreferences::IndicatorPosition>(
        [](const AppPreferences::IndicatorPosition& v) { return AppPreferences::toRaw(v); });
    log.format<AppPreferences::AnswerPanelAppearance>(
        [](const AppPreferences::AnswerPanelAppearance& v) { return AppPreferences::toRaw(v); });
    log.format<AppPreferences::AppTheme>(
        [](const AppPreferences::AppTheme& v) { return AppPreferences::toRaw(v); });
    log.format<std::vector<DictionaryEntry>>(
        [](const std::vector<DictionaryEntry>& v) { return describe(v); });
    log.format<std::vector<SuggestionCandidate>>(
        [](const std::vector<SuggestionCandidate>& v) { return describe(v); });
}

// The keys written to a store while alive, in order.
class WriteCounter {
  public:
    // Every valueChanged signal adds its key, so keys.size() is the number of writes while this
    // object is alive.
    explicit WriteCounter(UserDefaults& defaults) {
        connection_ = QObject::connect(&defaults, &UserDefaults::valueChanged,
                                       [this](const QString& key) { keys.append(key); });
    }
    // Disconnects so the lambda, which captures `this`, never runs after destruction.
    ~WriteCounter() { QObject::disconnect(connection_); }
    // Copying is disabled because the connection's lambda is bound to this particular object.
    WriteCounter(const WriteCounter&) = delete;
    WriteCounter& operator=(const WriteCounter&) = delete;

    int count() const { return static_cast<int>(keys.size()); }
    QStringList keys;

  private:
    QMetaObject::Connection connection_;
};

// Notes each write to `defaults` into `log` as "write <key>".
inline void noteWrites(UserDefaults& defaults, PropertyLog& log) {
    // `log` is the connection's context object, so the connection ends when the log is destroyed
    // and the captured reference is never used after that.
    QObject::connect(&defaults, &UserDefaults::valueChanged, &log,
                     [&log](const QString& key) { log.note("write " + key); });
}

}  // namespace halvoro::test

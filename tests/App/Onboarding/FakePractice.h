#pragma once

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <functional>
#include <vector>

#include "App/Onboarding/PermissionReading.h"
#include "Support/PracticeHost.h"
#include "Support/PracticeSink.h"

namespace halvoro::test {

// Records the walkthrough's calls, one line each; keeps the attached sink as the session
// does.
class FakePracticeHost final : public QObject, public PracticeHost {
  public:
    bool isSignedIn() const override { return signedIn; }
    void attach(PracticeSink* sink) override {
        calls << QStringLiteral("attach");
        attached = sink;
    }
    void startMicMonitor() override { calls << QStringLiteral("startMicMonitor"); }
    void stopMicMonitor() override { calls << QStringLiteral("stopMicMonitor"); }
    void detach(PracticeSink* sink) override {
        calls << (sink ? QStringLiteral("detach") : QStringLiteral("detach(all)"));
        if (!sink || sink == attached) {
            attached = nullptr;
        }
    }

    bool signedIn = false;
    QStringList calls;
    QPointer<PracticeSink> attached;
};

// Reads answer only when the test says so, like a probe working elsewhere.
class FakePermissionReading final : public PermissionReading {
  public:
    PermissionState current() const override { return state; }
    bool hasReading() const override { return hasFirstReading; }
    void read(std::function<void(const PermissionState&)> done) override {
        ++reads;
        pending.push_back(std::move(done));
    }
    // Answers every read on its way with `state`.
    void answer() {
        auto answers = std::move(pending);
        pending.clear();
        for (auto& done : answers) {
            done(state);
        }
    }

    PermissionState state;
    bool hasFirstReading = true;
    int reads = 0;
    std::vector<std::function<void(const PermissionState&)>> pending;
};

}  // namespace halvoro::test

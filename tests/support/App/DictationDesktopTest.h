#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <chrono>
#include <csignal>
#include <memory>

#include "DictationApp.h"
#include "DictationDesktop.h"

namespace halvoro::test {

// A sentence spoken into a WAV, for the desktop's microphone to play.
struct Speech {
    QString path;
    std::chrono::milliseconds length{0};
};

// Tests of the app on the dictation desktop: one desktop for the suite, a fresh app for
// each test. A suite's SetUpTestSuite calls `startDesktop` and speaks its sentences.
class DictationDesktopTest : public testing::Test {
  protected:
    static bool startDesktop(const QString& screen = "1280x800x24") {
        desktop = DictationDesktop::start(&why, screen);
        return desktop != nullptr;
    }
    static Speech speak(const QString& sentence, const QString& path) {
        return {path, DictationDesktop::speak(sentence, path)};
    }
    static void TearDownTestSuite() {
        // The keyring library's shared connection raises SIGTERM when its bus goes away.
        std::signal(SIGTERM, SIG_IGN);
        desktop.reset();
    }

    void SetUp() override {
        ASSERT_TRUE(desktop) << why.toStdString();
        QString failure;
        ASSERT_TRUE(app.prepare(&failure)) << failure.toStdString();
    }

    // Holds `key` while the microphone plays `speech`, and a little after it.
    static void speakHolding(const QString& key, const Speech& speech) {
        ASSERT_TRUE(desktop->holdSpeaking(key, speech.path, speech.length));
    }

    static inline QString why;
    static inline std::unique_ptr<DictationDesktop> desktop;
    DictationApp app;
};

}  // namespace halvoro::test

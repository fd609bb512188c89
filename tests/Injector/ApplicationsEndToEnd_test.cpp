// The real strategies and reader against the applications people dictate into most, on a
// private X server: a GTK 4 text view of ours, Firefox's text area on a local page, a
// LibreOffice Writer paragraph and Chromium's web fields and address bar. Each
// application's text is checked through a channel of its own (the page's title, the saved
// document, the view's line protocol), never through the accessibility bus that the checks
// under test read; the clipboard through a connection of our own.
#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QDateTime>
#include <QElapsedTimer>
#include <QString>
#include <cstdio>
#include <functional>
#include <future>
#include <mutex>

#include "ApplicationTargets.h"
#include "CorrectionCapture/CorrectionObserver.h"
#include "InjectionDesktop.h"
#include "Injector/ChainOrchestrator.h"
#include "Injector/NoStrategyOverrides.h"
#include "Injector/SystemAXValueReader.h"
#include "Injector/SystemAccessibilityAuthorizer.h"
#include "Platform/AccessibilityBusStatus.h"
#include "Platform/X11Clipboard.h"
#include "support/TestUtil.h"

namespace halvoro {
namespace {

using Kind = InjectionStrategyKind;
using test::InjectionTarget;

template <typename T>
T finish(std::future<T>& result) {
    test::waitUntil(
        [&] { return result.wait_for(std::chrono::seconds(0)) == std::future_status::ready; },
        std::chrono::seconds(90));
    return result.get();
}

std::string describe(const InjectionOutcome& outcome) {
    if (outcome.isFailed()) {
        return "failed: " + outcome.error().debugDetail.toStdString();
    }
    return outcome.isUndetectable() ? "undetectable" : "succeeded";
}

// Turns the session's accessibility switch off, as on a desktop where nobody turned it on.
bool switchAccessibilityOff() {
    QDBusMessage call = QDBusMessage::createMethodCall("org.a11y.Bus", "/org/a11y/bus",
                                                       "org.freedesktop.DBus.Properties", "Set");
    call << QStringLiteral("org.a11y.Status") << QStringLiteral("IsEnabled")
         << QVariant::fromValue(QDBusVariant(false));
    return QDBusConnection::sessionBus().call(call, QDBus::Block, 5000).type() ==
           QDBusMessage::ReplyMessage;
}

// Waits until the reader sees the focused field as `settled` has it: a field just cleared or
// selected is read a moment late (Firefox follows its page's text asynchronously), while a
// user takes seconds to speak after selecting.
void waitForTheReader(const std::function<bool(const AccessibleTextLength&)>& settled) {
    const SystemAXValueReader reader;
    test::waitUntil(
        [&] {
            const auto length = reader.focusedLength();
            return length && settled(*length);
        },
        std::chrono::seconds(5));
}

// The clipboard's text, read as any application reads it; none when it could not be read,
// empty when it holds no text.
std::optional<QString> clipboardText() {
    const std::shared_ptr<X11Clipboard> clipboard = X11Clipboard::shared();
    const auto items = clipboard ? clipboard->read() : std::nullopt;
    if (!items) {
        return std::nullopt;
    }
    for (const X11Clipboard::Formats& formats : *items) {
        for (const char* target : {"UTF8_STRING", "text/plain;charset=utf-8"}) {
            if (const auto found = formats.find(QString::fromLatin1(target));
                found != formats.end()) {
                return QString::fromUtf8(found->second);
            }
        }
    }
    return QString();
}

// A dictation's outcome and when the chain handed it back, in milliseconds since the epoch.
struct Dictation {
    InjectionOutcome outcome;
    qint64 endedMs = 0;
};

class ApplicationsEndToEndTest : public testing::Test {
  protected:
    static void SetUpTestSuite() {
        QString why;
        desktop_ = test::InjectionDesktop::start(&why);
        if (!desktop_) {
            skipReason_ = why.toStdString();
        }
    }
    static void TearDownTestSuite() {
        writer_.reset();
        firefox_.reset();
        desktop_.reset();
    }

    void SetUp() override {
        if (!desktop_) {
            GTEST_SKIP() << skipReason_;
        }
        const QString mismatch = desktop_->accessibilityLibraryMismatches();
        ASSERT_TRUE(mismatch.isEmpty()) << mismatch.toStdString();
    }

    // The applications every read case runs against, each started once per run and kept.
    std::vector<InjectionTarget*> applications() {
        std::vector<InjectionTarget*> list;
        if (test::AppTarget* gtk4 = desktop_->gtk4Target()) {
            list.push_back(gtk4);
        } else {
            ADD_FAILURE() << "the GTK 4 target is missing: "
                          << desktop_->missing().join(", ").toStdString();
        }
        QString why;
        if (!firefox_ && firefoxWhy_.isEmpty()) {
            firefox_ = test::FirefoxTarget::start(true, false, &firefoxWhy_);
        }
        if (firefox_) {
            list.push_back(firefox_.get());
        } else {
            ADD_FAILURE() << firefoxWhy_.toStdString();
        }
        if (!writer_ && writerWhy_.isEmpty()) {
            writer_ = test::WriterTarget::start(&writerWhy_);
        }
        if (writer_) {
            list.push_back(writer_.get());
        } else {
            ADD_FAILURE() << writerWhy_.toStdString();
        }
        return list;
    }

    static void selectAll(InjectionTarget& target) {
        if (auto* ours = dynamic_cast<test::AppTarget*>(&target)) {
            ASSERT_TRUE(ours->ask("selectall", "selected"));
        } else {
            static_cast<test::ProgramTarget&>(target).selectAll();
            test::spin(std::chrono::milliseconds(300));
        }
    }

    // One dictation off the main thread, as the app makes it, with the real strategies.
    std::future<Dictation> start(const QString& text) {
        {
            std::lock_guard lock(mutex_);
            reported_.reset();
        }
        auto orchestrator = std::make_shared<ChainOrchestrator>(
            ChainOrchestrator::defaultStrategies(), std::make_shared<NoStrategyOverrides>(),
            std::make_shared<SystemAXValueReader>(),
            std::make_shared<SystemAccessibilityAuthorizer>(), 200'000'000,
            [this](const InjectionReport& report) {
                std::lock_guard lock(mutex_);
                reported_ = report.strategy;
            });
        return std::async(std::launch::async, [orchestrator, text] {
            InjectionOutcome outcome = orchestrator->inject(text, {});
            return Dictation{std::move(outcome), QDateTime::currentMSecsSinceEpoch()};
        });
    }

    Dictation dictate(const QString& text) {
        auto result = start(text);
        return finish(result);
    }

    InjectionOutcome inject(const QString& text) { return dictate(text).outcome; }

    void dictateIntoChromium(bool rendererAccessibility);
    void dictateIntoChromiumAfterACopy(bool rendererAccessibility);

    std::optional<Kind> reported() {
        std::lock_guard lock(mutex_);
        return reported_;
    }

    static inline std::unique_ptr<test::InjectionDesktop> desktop_;
    static inline std::unique_ptr<test::FirefoxTarget> firefox_;
    static inline std::unique_ptr<test::WriterTarget> writer_;
    static inline QString firefoxWhy_;
    static inline QString writerWhy_;
    static inline std::string skipReason_;
    std::mutex mutex_;
    std::optional<Kind> reported_;
};

// Each dictation lands exactly once and the chain sees it land: an undetectable landing
// fails here, as it shows the user a notice. Ask then reads the same text as the selection.
// Writer inserts a character outside the Basic Plane at once but may still hold the
// characters typed before it; the emoji come right after letters and spaces, the last one
// after more characters outside the layout than there are spare keys.
TEST_F(ApplicationsEndToEndTest, EveryApplicationTakesADictationOnceAndReadsItsSelection) {
    const std::vector<QString> texts{
        QStringLiteral("Meet me at noon by the river"),
        QString::fromUtf8("Ship it \U0001F680 today \U0001F600"),
        QString::fromUtf8("会議は三時に始まります"),
        QString::fromUtf8(
            "Съешь же ещё этих мягких французских булок, да выпей чаю ÆØÅ字幕\U0001F642 ok"),
    };
    const SystemAXValueReader reader;
    for (InjectionTarget* target : applications()) {
        for (const QString& text : texts) {
            SCOPED_TRACE(target->name().toStdString() + ": " + text.toStdString());
            desktop_->focus(*target);
            target->clear();
            const InjectionOutcome outcome = inject(text);
            EXPECT_TRUE(target->waitForText(text)) << target->text().toStdString();
            EXPECT_TRUE(outcome.isSucceeded()) << describe(outcome);
            EXPECT_EQ(reported(), Kind::keystroke);
            selectAll(*target);
            // The application takes the key on its own time (Writer a moment later while it
            // answers our reads).
            std::optional<QString> selected;
            test::waitUntil(
                [&] {
                    selected = reader.selectedText();
                    return selected.has_value();
                },
                std::chrono::seconds(5));
            EXPECT_EQ(selected.value_or("<none>").toStdString(), text.toStdString())
                << "the selection Ask reads";
        }
    }
}

// The user fixes a word of the dictation right after it landed: correction capture sees
// the edit. In Firefox the text holds a character outside the Basic Plane before the word,
// which its accessible text follows with an extra U+FEFF.
TEST_F(ApplicationsEndToEndTest, AnEditOfTheDictationIsCapturedAsACorrection) {
    for (InjectionTarget* target : applications()) {
        SCOPED_TRACE(target->name().toStdString());
        const QString emoji = target->name() == "Firefox" ? QString::fromUtf8("\U0001F642 ") : "";
        const QString typed = "See you " + emoji + "tomorow";
        const QString edited = "See you " + emoji + "tomorrow";
        desktop_->focus(*target);
        target->clear();
        waitForTheReader([](const AccessibleTextLength& l) { return l.characters == 0; });
        const InjectionOutcome outcome = inject(typed);
        EXPECT_TRUE(outcome.isSucceeded()) << describe(outcome);
        if (!target->waitForText(typed)) {
            ADD_FAILURE() << "the dictation did not land: " << target->text().toStdString();
            continue;
        }

        const CorrectionObserver observer(std::make_shared<SystemAXValueReader>(), 1,
                                          6'000'000'000ULL);
        auto capture = std::async(std::launch::async,
                                  [&] { return observer.observe(typed, std::stop_token{}); });
        test::spin(std::chrono::seconds(2));  // the observer has read the field
        EXPECT_TRUE(test::pressKeys(QStringList(7, QStringLiteral("BackSpace"))));
        EXPECT_TRUE(test::typeText(QStringLiteral("tomorrow")));
        const std::optional<CorrectionEvent> event = finish(capture);
        EXPECT_TRUE(target->waitForText(edited)) << target->text().toStdString();
        if (!event) {
            ADD_FAILURE() << "no correction captured";
            continue;
        }
        EXPECT_EQ(event->original.toStdString(), typed.toStdString());
        EXPECT_EQ(event->correctedText.toStdString(), edited.toStdString());
    }
}

// Select and dictate, the usual way to fix a word: the dictation replaces the selection
// once, is never pasted on top, and is seen to land. The selection is made with the keys
// (Shift+Left from the end of the text), as the user makes it.
TEST_F(ApplicationsEndToEndTest, ADictationOverASelectionReplacesItOnceAndIsVerified) {
    const QString base = QStringLiteral("The quick brown fox jumps");
    struct Case {
        const char* name;
        int selected;  // characters before the end
        QString text, expected;
    };
    const std::vector<Case> cases{
        {"selection shorter than the text", 5, "slow and steady",
         "The quick brown fox slow and steady"},
        {"selection longer than the text", 15, "red", "The quick red"},
        {"selection as long as the text", 5, "leaps", "The quick brown fox leaps"},
    };
    for (InjectionTarget* target : applications()) {
        for (const Case& c : cases) {
            SCOPED_TRACE(target->name().toStdString() + ": " + c.name);
            desktop_->focus(*target);
            target->clear();
            if (auto* ours = dynamic_cast<test::AppTarget*>(target)) {
                ASSERT_TRUE(ours->ask("set " + base.toUtf8().toBase64(), "set"));
            } else {
                ASSERT_TRUE(test::typeText(base));
            }
            ASSERT_TRUE(target->waitForText(base)) << target->text().toStdString();
            ASSERT_TRUE(test::pressKeys(QStringList(c.selected, QStringLiteral("shift+Left"))));
            waitForTheReader(
                [&](const AccessibleTextLength& l) { return l.selectionLength() == c.selected; });
            const InjectionOutcome outcome = inject(c.text);
            EXPECT_TRUE(target->waitForText(c.expected)) << target->text().toStdString();
            test::spin(std::chrono::milliseconds(500));  // a second copy would show by now
            EXPECT_EQ(target->text().toStdString(), c.expected.toStdString());
            EXPECT_TRUE(outcome.isSucceeded()) << describe(outcome);
            EXPECT_EQ(reported(), Kind::keystroke);
        }
    }
}

// Ctrl+L and dictate, the usual way to search: the address is selected whole and replaced
// by the dictation. The bar's text is copied to the clipboard to be checked.
TEST_F(ApplicationsEndToEndTest, ADictationIntoTheAddressBarReplacesTheAddressOnce) {
    applications();
    if (!firefox_) {
        GTEST_SKIP() << firefoxWhy_.toStdString();
    }
    const auto addressBar = [&]() -> QString {
        test::pressKeys({"ctrl+a", "ctrl+c"});
        test::spin(std::chrono::milliseconds(300));
        const auto clip = desktop_->ask("dump", "clip ");
        return clip ? QString::fromUtf8(QByteArray::fromBase64(clip->split(' ').value(1)))
                    : QString();
    };
    desktop_->focus(*firefox_);
    ASSERT_TRUE(test::pressKeys({"ctrl+l"}));
    const qsizetype address = addressBar().size();
    ASSERT_GT(address, 10);
    test::pressKeys({"Escape", "Escape"});
    QString same;
    while (same.size() < address) {
        same += QStringLiteral("quiet weather ");
    }
    same.truncate(address);
    struct Case {
        const char* name;
        QString text;
    };
    const std::vector<Case> cases{
        {"address shorter than the text", same + QStringLiteral(" and more")},
        {"address longer than the text", QStringLiteral("quiet weather")},
        {"address as long as the text", same},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        desktop_->focus(*firefox_);
        ASSERT_TRUE(test::pressKeys({"ctrl+l"}));
        waitForTheReader(
            [&](const AccessibleTextLength& l) { return l.selectionLength() == address; });
        const InjectionOutcome outcome = inject(c.text);
        test::spin(std::chrono::milliseconds(500));  // a second copy would show by now
        EXPECT_EQ(addressBar().toStdString(), c.text.toStdString());
        EXPECT_TRUE(outcome.isSucceeded()) << describe(outcome);
        EXPECT_EQ(reported(), Kind::keystroke);
        test::pressKeys({"Escape", "Escape", "F6"});
    }
}

// Firefox started while the desktop's accessibility was off, then switched on as the
// walkthrough does: it keeps the focus on its document, whose text is one embedded
// object. Neither of the next two dictations may be typed twice or reported as failed;
// the second is seen to land.
TEST_F(ApplicationsEndToEndTest, FirefoxSwitchedOnLateTakesTheNextTwoDictationsOnce) {
    ASSERT_TRUE(switchAccessibilityOff());
    QString why;
    auto firefox = test::FirefoxTarget::start(false, false, &why);
    ASSERT_TRUE(firefox) << why.toStdString();
    ASSERT_EQ(AccessibilityBusStatus::enable(), AccessibilityBusStatus::Change::done);
    test::spin(std::chrono::seconds(2));
    desktop_->focus(*firefox);

    const InjectionOutcome first = inject(QStringLiteral("first"));
    EXPECT_TRUE(firefox->waitForText(QStringLiteral("first"))) << firefox->text().toStdString();
    EXPECT_FALSE(first.isFailed()) << describe(first);

    const InjectionOutcome second = inject(QStringLiteral(" second"));
    EXPECT_TRUE(firefox->waitForText(QStringLiteral("first second")))
        << firefox->text().toStdString();
    EXPECT_TRUE(second.isSucceeded()) << describe(second);
}

// A text area freshly loaded with 1 MiB of text answers its first read-back late; the
// chain must not take that for a dictation that did not land, nor the field filling with
// its page's text for one that did: a dictation reported verified had its last character
// in the page before the chain handed the verdict back.
TEST_F(ApplicationsEndToEndTest, ABigTextAreaTakesItsFirstDictationAfterALoadOnce) {
    QString why;
    auto firefox = test::FirefoxTarget::start(true, true, &why);
    ASSERT_TRUE(firefox) << why.toStdString();
    const QString tail = QStringLiteral(" big tail");
    constexpr qint64 kBig = test::FirefoxTarget::kBigTextLength;
    for (int load = 0; load < 3; ++load) {
        SCOPED_TRACE("load " + std::to_string(load));
        desktop_->focus(*firefox);
        ASSERT_TRUE(firefox->reload(kBig));
        const auto [outcome, endedMs] = dictate(tail);
        // On a loaded machine the keys can reach the page seconds late; nothing is pasted on
        // top of them meanwhile.
        EXPECT_TRUE(test::waitUntil([&] { return firefox->length() == kBig + tail.size(); },
                                    std::chrono::seconds(30)))
            << firefox->length().value_or(-1);
        test::spin(std::chrono::milliseconds(500));  // a second insertion would show by now
        EXPECT_EQ(firefox->length(), kBig + tail.size()) << "the text is in the field once";
        EXPECT_FALSE(outcome.isFailed()) << describe(outcome);
        const std::optional<qint64> typedMs = firefox->lastInputMs();
        ASSERT_TRUE(typedMs.has_value());
        if (outcome.isSucceeded()) {
            EXPECT_LE(*typedMs, endedMs) << "verified " << *typedMs - endedMs
                                         << " ms before its last character reached the field";
        }
    }
}

// Chromium pastes first, and reads the clipboard twice for one paste key, a few to a few
// hundred milliseconds apart: what it pastes is what the second read returns. Each case
// puts a marker of the user's on the clipboard (from another application, as a user's
// copy) before the dictation, and expects it back afterwards and never in the field. A
// field the browser does not expose to the accessibility bus cannot show the text landing:
// the outcome is then undetectable, never a failure and never a second strategy. Each
// case prints its figures for the record.
void ApplicationsEndToEndTest::dictateIntoChromium(bool rendererAccessibility) {
    QString why;
    auto chromium = test::ChromiumTarget::start(rendererAccessibility, &why);
    ASSERT_TRUE(chromium) << why.toStdString();
    desktop_->focus(*chromium);
    ASSERT_EQ(SystemAXValueReader().frontmostBundleID().value_or("<none>").toStdString(),
              "chromium")
        << "the browser's own chain applies";

    using Field = test::ChromiumTarget::Field;
    const QString plain = QStringLiteral("Meet me at noon by the river");
    const QString mixed =
        QString::fromUtf8("Ship it \U0001F680 会議は三時に始まります \U0001F600 ok");
    const QString base = QStringLiteral("The quick brown fox jumps");
    struct Case {
        const char* name;
        std::optional<Field> field;  // none: the address bar after Ctrl+L
        int selected;                // characters selected before the end of `base`
        QString text, expected;
    };
    const std::vector<Case> cases{
        {"text area, plain", Field::textArea, 0, plain, plain},
        {"text area, emoji and CJK", Field::textArea, 0, mixed, mixed},
        {"text area, over a selection", Field::textArea, 5, "slow and steady",
         "The quick brown fox slow and steady"},
        {"contenteditable, plain", Field::editable, 0, plain, plain},
        {"contenteditable, emoji and CJK", Field::editable, 0, mixed, mixed},
        {"contenteditable, over a selection", Field::editable, 5, "slow and steady",
         "The quick brown fox slow and steady"},
        {"address bar", std::nullopt, 0, "quiet weather report", "quiet weather report"},
    };
    // Without the flag nothing on this desktop asks the browser for its accessibility:
    // neither its pages' fields nor its own bar can be read.
    const bool readable = rendererAccessibility;
    int markers = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        desktop_->focus(*chromium);
        if (c.field) {
            ASSERT_TRUE(chromium->use(*c.field));
            chromium->clear();
            ASSERT_TRUE(chromium->waitForText(QString())) << chromium->text().toStdString();
            if (c.selected > 0) {
                ASSERT_TRUE(test::typeText(base));
                ASSERT_TRUE(chromium->waitForText(base)) << chromium->text().toStdString();
                ASSERT_TRUE(test::pressKeys(QStringList(c.selected, QStringLiteral("shift+Left"))));
            }
        } else {
            ASSERT_TRUE(test::pressKeys({"ctrl+l"}));
        }
        if (readable) {
            waitForTheReader([&](const AccessibleTextLength& l) {
                return c.field ? l.selectionLength() == c.selected : l.selectionLength() > 0;
            });
        }
        const QString marker = QStringLiteral("user's clipboard %1").arg(++markers);
        ASSERT_TRUE(desktop_->ask("copy " + marker.toUtf8().toBase64(), "copied"));
        ASSERT_TRUE(test::waitUntil([&] { return clipboardText() == marker; }));

        QElapsedTimer clock;
        clock.start();
        const InjectionOutcome outcome = inject(c.text);
        const qint64 took = clock.elapsed();
        if (c.field) {
            chromium->waitForText(c.expected);
        }
        test::spin(std::chrono::seconds(1));  // a second copy, or a late paste, shows by now
        const std::optional<QString> clipboardAfter = clipboardText();
        QString shown;
        if (c.field) {
            shown = chromium->text();
        } else {
            // The bar's text, copied out of it once the clipboard was looked at.
            ASSERT_TRUE(test::pressKeys({"ctrl+a", "ctrl+c"}));
            test::waitUntil([&] { return clipboardText() != clipboardAfter; },
                            std::chrono::seconds(2));
            shown = clipboardText().value_or(QString());
            test::pressKeys({"Escape", "Escape"});
        }

        std::printf(
            "[ figures  ] Chromium %s, %s: once %d twice %d user's clipboard in the field %d "
            "verified %d clipboard back %d (%s, %lld ms)\n",
            rendererAccessibility ? "with renderer accessibility" : "as it starts", c.name,
            shown == c.expected, shown.count(c.text) > 1, shown.contains(u"user's clipboard"),
            outcome.isSucceeded(), clipboardAfter == marker, describe(outcome).c_str(),
            static_cast<long long>(took));
        std::fflush(stdout);
        EXPECT_EQ(shown.toStdString(), c.expected.toStdString()) << "the text once, nothing else";
        EXPECT_EQ(clipboardAfter.value_or("<unreadable>").toStdString(), marker.toStdString())
            << "the user's clipboard back";
        if (readable) {
            EXPECT_TRUE(outcome.isSucceeded()) << describe(outcome);
        } else {
            EXPECT_TRUE(outcome.isUndetectable()) << describe(outcome);
        }
    }
}

TEST_F(ApplicationsEndToEndTest, ChromiumWithRendererAccessibilityTakesEachDictationOnce) {
    dictateIntoChromium(true);
}

TEST_F(ApplicationsEndToEndTest, ChromiumAsItStartsTakesEachDictationOnce) {
    dictateIntoChromium(false);
}

// Another client copies right after our write, before the browser reads the clipboard: the
// browser pastes that copy, so no later paste can bring the dictation, which is typed after
// it, once. The copy stays in the field and on the clipboard.
void ApplicationsEndToEndTest::dictateIntoChromiumAfterACopy(bool rendererAccessibility) {
    QString why;
    auto copier = test::AppTarget::start("another client", CLIPBOARD_PEER, &why);
    ASSERT_TRUE(copier) << why.toStdString();
    auto chromium = test::ChromiumTarget::start(rendererAccessibility, &why);
    ASSERT_TRUE(chromium) << why.toStdString();
    const QString text = QStringLiteral("Meet me at noon by the river");
    const QString copy = QStringLiteral("a copy made at once");
    constexpr int kDictations = 3;
    int once = 0, twice = 0, markerInField = 0, verified = 0, back = 0;
    QStringList outcomes;
    for (int i = 0; i < kDictations; ++i) {
        desktop_->focus(*chromium);
        ASSERT_TRUE(chromium->use(test::ChromiumTarget::Field::textArea));
        chromium->clear();
        ASSERT_TRUE(chromium->waitForText(QString())) << chromium->text().toStdString();
        if (rendererAccessibility) {
            waitForTheReader([](const AccessibleTextLength& l) { return l.characters == 0; });
        }
        const QString marker = QStringLiteral("user's clipboard %1").arg(i + 1);
        ASSERT_TRUE(desktop_->ask("copy " + marker.toUtf8().toBase64(), "copied"));
        ASSERT_TRUE(test::waitUntil([&] { return clipboardText() == marker; }));
        // A round trip first, so that the copier has seen the marker's copy before it waits
        // for the next one.
        ASSERT_TRUE(copier->ask("owner", "owner"));
        ASSERT_TRUE(copier->ask("copyafter 0 " + copy.toUtf8().toBase64(), "ok"));

        const Dictation dictation = dictate(text);
        chromium->waitForText(copy + text);
        test::spin(std::chrono::seconds(1));  // a second copy, or a late paste, shows by now
        const QString shown = chromium->text();
        const std::optional<QString> clipboardAfter = clipboardText();
        once += shown == copy + text ? 1 : 0;
        twice += shown.count(text) > 1 ? 1 : 0;
        markerInField += shown.contains(u"user's clipboard") ? 1 : 0;
        verified += dictation.outcome.isSucceeded() ? 1 : 0;
        back += clipboardAfter == copy ? 1 : 0;
        outcomes << QString::fromStdString(describe(dictation.outcome));
        EXPECT_EQ(shown.toStdString(), (copy + text).toStdString())
            << "the copy, then the dictation once";
        EXPECT_EQ(clipboardAfter.value_or("<unreadable>").toStdString(), copy.toStdString())
            << "the newer copy stays";
        EXPECT_EQ(reported(), Kind::keystroke);
        if (rendererAccessibility) {
            EXPECT_TRUE(dictation.outcome.isSucceeded()) << describe(dictation.outcome);
        } else {
            EXPECT_TRUE(dictation.outcome.isUndetectable()) << describe(dictation.outcome);
        }
    }
    std::printf(
        "[ figures  ] Chromium %s, a copy right after our write: dictations %d once %d twice %d "
        "user's clipboard in the field %d verified %d copy kept on the clipboard %d (%s)\n",
        rendererAccessibility ? "with renderer accessibility" : "as it starts", kDictations, once,
        twice, markerInField, verified, back, outcomes.join(' ').toStdString().c_str());
    std::fflush(stdout);
}

TEST_F(ApplicationsEndToEndTest, ChromiumTypesADictationOnceAfterACopyThatCameFirst) {
    dictateIntoChromiumAfterACopy(true);
}

TEST_F(ApplicationsEndToEndTest, ChromiumAsItStartsTypesADictationOnceAfterACopyThatCameFirst) {
    dictateIntoChromiumAfterACopy(false);
}

}  // namespace
}  // namespace halvoro

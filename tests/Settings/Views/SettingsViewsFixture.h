/*
 * Shared base for the settings pane tests: SetUp installs the UI kit on the running QApplication,
 * selects the koi theme and grants all three permissions on the fake coordinator, and TearDown
 * removes any marking translator and selects koi again. model() builds the SettingsModel lazily
 * over in-memory defaults with the coordinator's callbacks, so a test changes defaults or
 * coordinator before its first call, or resets model_ to rebuild. show, visibleTexts, click and
 * marked are the helpers the pane tests use to lay out, read and drive a pane.
 */
#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <QTest>
#include <memory>

#include "../SettingsTestSupport.h"
#include "Platform/UserDefaults.h"
#include "Settings/SettingsModel.h"
#include "Support/AppPreferences.h"
#include "Support/HalvoroTheme/UiKit.h"
#include "support/MarkingTranslator.h"

namespace halvoro::test {

// A settings model over in-memory defaults with a recording coordinator, and helpers to
// build a pane and read its texts.
class SettingsViewsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        UiKit::install(*qobject_cast<QApplication*>(QCoreApplication::instance()));
        // The theme is written to the standard defaults, not the fixture's in-memory ones, so
        // TearDown sets it again to keep one test's theme from reaching the next.
        AppPreferences::setAppTheme(AppPreferences::AppTheme::koi, UserDefaults::standard());
        coordinator.permissions = {true, true, true};
    }
    void TearDown() override {
        // A translator exists only after markLookups; removing it keeps later lookups in the
        // process unmarked.
        if (translator) {
            QCoreApplication::removeTranslator(translator.get());
        }
        AppPreferences::setAppTheme(AppPreferences::AppTheme::koi, UserDefaults::standard());
    }

    SettingsModel& model() {
        if (!model_) {
            model_ = std::make_unique<SettingsModel>(
                std::nullopt, std::nullopt, defaults, [] { return QString("ID"); },
                [] { return std::int64_t{1'700'000'000}; }, coordinator.callbacks());
            // Whatever the model asks the coordinator while it is being built is forgotten, so
            // tests see only the calls their own actions cause.
            coordinator.calls.clear();
        }
        return *model_;
    }

    // Call before building a pane, because texts the pane looked up earlier stay unmarked.
    void markLookups() {
        translator = std::make_unique<MarkingTranslator>();
        QCoreApplication::installTranslator(translator.get());
    }

    // Shows `pane` at a desktop size and lets it lay out.
    template <typename Pane>
    void show(Pane& pane) {
        pane.resize(760, 900);
        pane.show();
        QCoreApplication::processEvents();
    }

    // The texts of every visible label under `root`, in creation order.
    static QStringList visibleTexts(QWidget* root) {
        QStringList texts;
        // findChildren searches recursively. Labels hidden under root or with empty text are
        // skipped, so list positions count only shown, non-empty labels.
        for (QLabel* label : root->findChildren<QLabel*>()) {
            if (label->isVisibleTo(root) && !label->text().isEmpty()) {
                texts.append(label->text());
            }
        }
        return texts;
    }

    static void click(QAbstractButton* button) {
        // Clicks the centre of the button with no modifiers.
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    }

    UserDefaults defaults;
    FakeCoordinator coordinator;
    std::unique_ptr<MarkingTranslator> translator;
    // Tests reset this to force a fresh model on the next model() call.
    std::unique_ptr<SettingsModel> model_;
};

// The form a looked-up text takes under the marking translator, for comparing against pane texts.
inline QString marked(const QString& text) {
    return MarkingTranslator::marked(text);
}

}  // namespace halvoro::test

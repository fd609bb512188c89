// The floating panels on a real X display, for the window-layer test. Takes commands on
// stdin and reports the panels' actions and positions (global coordinates) on stdout:
//   indicator recording|processing|hidden     indicator notice <text>
//   answer begin <question> | answer finish | answer error <text>
//   answer tokens <token>|<token>|...   (\\n in a token is a line break)
//   suggest                                    where indicator|answer|suggestion
// Reports: ready, cancel, finish, insert <base64>, close, add, saved <w> <h>, and one
// "where ..." line per where command.
#include <unistd.h>
#include <QApplication>
#include <QSocketNotifier>
#include <QWidget>
#include <cstdio>

#include "AnswerPanel/AnswerPanelController.h"
#include "AnswerPanel/AnswerPanelView.h"
#include "AnswerPanel/MarkdownText.h"
#include "AnswerPanel/PanelButton.h"
#include "App/SuggestionController.h"
#include "App/SuggestionView.h"
#include "Indicator/IndicatorButton.h"
#include "Indicator/IndicatorController.h"
#include "Indicator/IndicatorView.h"
#include "Platform/QtDesktopScreens.h"
#include "Platform/QtPanelTimer.h"
#include "Platform/UserDefaults.h"
#include "Support/AppPreferences.h"
#include "Support/HalvoroTheme/UiKit.h"

namespace {

using namespace halvoro;

// Writes one report line and flushes at once, so the driving test reads it without waiting for the
// stdout buffer to fill.
void say(const QByteArray& line) {
    std::fwrite(line.constData(), 1, static_cast<std::size_t>(line.size()), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

// Formats a rectangle as x, y, width and height separated by spaces.
QByteArray rect(const QRect& r) {
    return QByteArray::number(r.x()) + ' ' + QByteArray::number(r.y()) + ' ' +
           QByteArray::number(r.width()) + ' ' + QByteArray::number(r.height());
}

// Reports a widget's centre in global screen coordinates, the point a test would click.
QByteArray centre(const QWidget* widget) {
    const QPoint p = widget->mapToGlobal(widget->rect().center());
    return QByteArray::number(p.x()) + ' ' + QByteArray::number(p.y());
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    UiKit::install(app);
    UserDefaults defaults;
    // The dark panel whatever the desktop's look.
    defaults.setString(AppPreferences::Keys::answerPanelAppearance, "dark");
    QtDesktopScreens screens;

    // The indicator's cancel and finish actions and the answer panel's insert and close actions
    // only report. Insert sends its text as base64, so spaces and line breaks cannot split the
    // report line.
    IndicatorController indicator([] { say("cancel"); }, [] { say("finish"); },
                                  {screens, defaults, QtPanelTimer::factory()});
    AnswerPanelController answer(
        [](const QString& text) { say("insert " + text.toUtf8().toBase64()); },
        [] { say("close"); }, {screens, defaults, QtPanelTimer::factory()});
    SuggestionController suggestion({screens, QtPanelTimer::factory()});
    // Only a change to the answer-panel height key produces a report, and the size is read back
    // through AppPreferences with both dimensions.
    QObject::connect(&defaults, &UserDefaults::valueChanged, [&](const QString& key) {
        if (key == QLatin1String(AppPreferences::Keys::answerPanelHeight)) {
            const QSizeF size = AppPreferences::answerPanelSize(defaults);
            say("saved " + QByteArray::number(size.width()) + ' ' +
                QByteArray::number(size.height()));
        }
    });

    auto run = [&](const QByteArray& line) {
        // "<verb> <what> <text...>"; the text keeps its spaces.
        const QList<QByteArray> words = line.split(' ');
        // QList::value gives an empty array for a missing word, so a short line falls through the
        // checks without indexing past the end.
        const QByteArray verb = words.value(0);
        const QByteArray what = words.value(1);
        const QString text = QString::fromUtf8(words.mid(2).join(' '));
        if (verb == "indicator") {
            if (what == "recording") {
                indicator.set(IndicatorState::recording());
            } else if (what == "processing") {
                indicator.set(IndicatorState::processing());
            } else if (what == "notice") {
                indicator.set(IndicatorState::notice(text));
            } else {
                indicator.set(IndicatorState::hidden());
            }
        } else if (verb == "answer") {
            if (what == "begin") {
                answer.begin(text);
            } else if (what == "tokens") {
                // A command line cannot carry a real line break, so each token's literal
                // backslash-n is turned into one before it is appended.
                for (QString token : text.split(u'|')) {
                    answer.appendToken(token.replace(QStringLiteral("\\n"), QStringLiteral("\n")));
                }
            } else if (what == "finish") {
                answer.finishStreaming();
            } else if (what == "error") {
                answer.showError(text);
            }
        } else if (verb == "suggest") {
            // Always offers the same fixed pair, and add reports through its callback.
            suggestion.show("cooper netties", "Kubernetes", [] { say("add"); });
        } else if (verb == "where") {
            if (what == "indicator") {
                IndicatorView& view = indicator.panel();
                // The pill rectangle is in the view's own coordinates, so its corner is mapped to
                // global before reporting.
                QRect pill = view.pillRect();
                pill.moveTopLeft(view.mapToGlobal(pill.topLeft()));
                say("where indicator " + rect(view.geometry()) + " pill " + rect(pill) +
                    " cancel " + centre(view.cancelButton()) + " finish " +
                    centre(view.finishButton()));
            } else if (what == "answer") {
                AnswerPanelView& view = answer.panel();
                // The answer text's viewport is likewise moved to its global position; the
                // selected count is the length of the cursor's current selection.
                QRect text = view.answerText()->viewport()->rect();
                text.moveTopLeft(view.answerText()->viewport()->mapToGlobal(QPoint(0, 0)));
                say("where answer " + rect(view.geometry()) + " copy " + centre(view.copyButton()) +
                    " insert " + centre(view.insertButton()) + " close " +
                    centre(view.closeButton()) + " qcopy " + centre(view.copyQuestionIcon()) +
                    " text " + rect(text) + " selected " +
                    QByteArray::number(view.answerText()->textCursor().selectedText().size()));
            } else if (what == "suggestion" && suggestion.panel()) {
                SuggestionView* view = suggestion.panel();
                say("where suggestion " + rect(view->geometry()) + " notnow " +
                    centre(view->findChild<QWidget*>("notNow")) + " add " +
                    centre(view->findChild<QWidget*>("add")));
            }
        }
    };

    // Reads stdin through the event loop instead of blocking, so the panels keep painting and
    // reacting between commands.
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QByteArray pending;
    QObject::connect(&input, &QSocketNotifier::activated, [&] {
        char buffer[4096];
        const ssize_t n = read(STDIN_FILENO, buffer, sizeof buffer);
        // End of input or a failed read quits the app; closing stdin is how the test stops it.
        if (n <= 0) {
            app.quit();
            return;
        }
        pending += QByteArray(buffer, static_cast<int>(n));
        // One read may carry several commands or only part of one. Complete lines run in order,
        // and any tail waits in pending until its newline arrives.
        for (int end = pending.indexOf('\n'); end >= 0; end = pending.indexOf('\n')) {
            run(pending.left(end));
            pending.remove(0, end + 1);
        }
    });
    // Sent once the controllers exist and input is being watched, so the test knows commands will
    // be taken.
    say("ready");
    return app.exec();
}

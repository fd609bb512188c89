/*
 * Reads the session's final segments and, for the chosen action, either ends the dictation
 * (quietly or with an error) or stores the raw transcript and hands one request body to the
 * cleanup or assistant runs. Preferences, tone, dictionary terms and the segments' dominant
 * language are all read at routing time, so a setting changed during recording still counts.
 * routeTranscript is the only public entry; each finish method serves one action and returns after
 * at most one run is started.
 */
#include "App/Session/TranscriptRouting.h"

#include <QCoreApplication>

#include "App/Session/CleanupAndAssistRuns.h"
#include "App/Session/SessionAlerts.h"
#include "App/Session/SessionDictionary.h"
#include "App/Session/SessionText.h"
#include "App/Session/SessionValues.h"
#include "Assist/AssistRequestBody.h"
#include "Assist/AssistSessionPlan.h"
#include "Assist/DictationRoute.h"
#include "LLM/DominantLanguage.h"
#include "LLM/Tone.h"
#include "LLM/Transcript.h"
#include "Support/AppPreferences.h"
#include "Support/Log.h"

namespace halvoro {

using namespace AppPreferences;
using namespace SessionText;

TranscriptRouting::TranscriptRouting(UserDefaults& defaults, SessionValues& values,
                                     const SessionDictionary& dictionary, SessionAlerts& alerts,
                                     CleanupAndAssistRuns& runs)
    : defaults_(defaults), values_(values), dictionary_(dictionary), alerts_(alerts), runs_(runs) {}

QString TranscriptRouting::transcript() const {
    // Joined first and trimmed after, so segments of only whitespace give an empty string, which
    // Dictate, Translate and Polish treat as nothing said.
    return Transcript::join(values_.finalSegments).trimmed();
}

void TranscriptRouting::routeTranscript(ActionKind action) {
    switch (action) {
        case ActionKind::dictate:
            finishDictate();
            break;
        case ActionKind::translate:
            finishTranslate();
            break;
        case ActionKind::polish:
            finishPolish();
            break;
        case ActionKind::ask:
            finishAsk();
            break;
    }
}

void TranscriptRouting::finishDictate() {
    const QString text = transcript();
    // Checked before the raw transcript is stored, so an empty run leaves sessionRawTranscript as
    // it was.
    if (text.isEmpty()) {
        qCInfo(Log::cleanup()) << "cleanup skipped: empty transcript after trim";
        alerts_.settleQuietly();
        return;
    }
    // Stored before the route is chosen, so the cleanup and the assistant paths both see it.
    values_.sessionRawTranscript = text;
    // Only the cleanup route returns here; any other route from the polished-phrasing preference
    // falls through to the same Polish request that finishPolish builds.
    if (dictationRoute(polishedPhrasing(defaults_)) == DictationRoute::cleanup) {
        runs_.runCleanup(text);
        return;
    }
    const QString style = styleNotes(defaults_);
    runs_.runAssist({AssistRequestBody::Polish{
        text,
        toRaw(resolveTone(values_.sessionBundleID, appToneOverrides(defaults_),
                          toneOverride(defaults_))),
        dictionary_.dictionaryTerms, nonEmpty(style), dominantLanguage(values_.segmentLanguages),
        scriptPreferenceRaw(defaults_)}});
}

void TranscriptRouting::finishTranslate() {
    const QString text = transcript();
    if (text.isEmpty()) {
        qCInfo(Log::cleanup()) << "translate skipped: empty transcript after trim";
        alerts_.settleQuietly();
        return;
    }
    values_.sessionRawTranscript = text;
    // Trimmed so a target of only spaces counts as unset; in that case the raw transcript is
    // already stored but no request goes out.
    const QString target = translationTargetLanguage(defaults_).trimmed();
    if (target.isEmpty()) {
        alerts_.surfaceError(ZemError::Code::unexpected,
                             QCoreApplication::translate(
                                 "DictationSession",
                                 "Set a translation language in Voice & Language settings first."));
        return;
    }
    runs_.runAssist({AssistRequestBody::Translate{text, target, dictionary_.dictionaryTerms,
                                                  dominantLanguage(values_.segmentLanguages),
                                                  scriptPreferenceRaw(defaults_)}});
}

void TranscriptRouting::finishPolish() {
    const QString text = transcript();
    if (text.isEmpty()) {
        qCInfo(Log::cleanup()) << "polish skipped: empty transcript after trim";
        alerts_.settleQuietly();
        return;
    }
    values_.sessionRawTranscript = text;
    runs_.runAssist({AssistRequestBody::Polish{
        text,
        toRaw(resolveTone(values_.sessionBundleID, appToneOverrides(defaults_),
                          toneOverride(defaults_))),
        dictionary_.dictionaryTerms, nonEmpty(styleNotes(defaults_)),
        dominantLanguage(values_.segmentLanguages), scriptPreferenceRaw(defaults_)}});
}

void TranscriptRouting::finishAsk() {
    const QString text = transcript();
    // Stored before the plan is made, so even an empty command leaves its text here.
    values_.sessionRawTranscript = text;
    // Emptiness is left to the plan: from the transcript and the captured selection it picks an
    // empty command, a plain question, or a command on selected text.
    const AssistSessionPlan plan = AssistSessionPlan::make(text, values_.assistSelection.text);
    if (std::holds_alternative<AssistSessionPlan::EmptyCommand>(plan.value)) {
        qCInfo(Log::assist()) << "assist skipped: empty command after trim";
        alerts_.surfaceError(
            ZemError::Code::unexpected,
            QCoreApplication::translate("DictationSession", "Didn't catch a command — try again."));
        return;
    }
    const QString language = dominantLanguage(values_.segmentLanguages);
    if (const auto* ask = std::get_if<AssistSessionPlan::Ask>(&plan.value)) {
        // The question is kept on the session values before the request starts.
        values_.pendingAssistQuestion = ask->question;
        // A plain question carries no tone or style notes, only the language and the script
        // preference.
        runs_.runAssist({AssistRequestBody::Ask{ask->question, std::nullopt, language,
                                                scriptPreferenceRaw(defaults_)}});
        return;
    }
    // Any plan that is neither EmptyCommand nor Ask is taken as Selection; std::get would throw
    // bad_variant_access otherwise.
    const auto& selection = std::get<AssistSessionPlan::Selection>(plan.value);
    values_.pendingAssistQuestion = selection.command;
    // Tone follows the application the selection came from when that is known, else the session's
    // application.
    const auto& toneBundle = values_.assistSelection.bundleID ? values_.assistSelection.bundleID
                                                              : values_.sessionBundleID;
    runs_.runAssist({AssistRequestBody::Selection{
        selection.command, selection.selectedText,
        toRaw(resolveTone(toneBundle, appToneOverrides(defaults_), toneOverride(defaults_))),
        nonEmpty(styleNotes(defaults_)), language, scriptPreferenceRaw(defaults_)}});
}
}  // namespace halvoro

/*
 * Loads the Home dashboard's figures from the local store. load() fires nine store queries at once
 * and collects each answer into a shared Load record. When the ninth arrives, finish() combines
 * them with preferences read from user defaults into one HomeStats. An epoch counter ties every
 * load to the moment it began: reset() bumps it, clears the stats and marks the model unavailable,
 * so answers from earlier loads are dropped. State goes from loading to ready, or to unavailable
 * when there is no store or any query fails.
 */
#include "App/MainWindow/HomeModel.h"

#include <QDateTime>
#include <QPointer>
#include <memory>
#include <optional>
#include <utility>

#include "Platform/UserDefaults.h"
#include "Store/LocalStore.h"
#include "Support/AppPreferences.h"
#include "Support/DictationStatistics.h"
#include "Support/Graphemes.h"
#include "Support/Log.h"

namespace halvoro {

namespace {

// Seven days and thirty days in seconds, subtracted from now to give the cut-offs for this week's
// words and for active days.
constexpr std::int64_t kWeekSeconds = 604800;
constexpr std::int64_t kThirtyDaysSeconds = 2592000;
// Must equal the number of ask calls in load(); otherwise finish never runs.
constexpr int kQuestions = 9;

}  // namespace

// The answers of one load, filled in as the store delivers them (in any order).
struct HomeModel::Load {
    std::uint64_t epoch = 0;
    // Moved out by finish, so it runs at most once per load.
    std::function<void()> done;
    // Counts answers, not successes; a failed query counts too.
    int answered = 0;
    std::optional<DbResult<std::int64_t>> totalWords;
    std::optional<DbResult<std::int64_t>> wordsThisWeek;
    std::optional<DbResult<std::int64_t>> totalDurationMs;
    std::optional<DbResult<std::optional<double>>> reliability;
    std::optional<DbResult<std::vector<UsageCount>>> topApps;
    std::optional<DbResult<std::vector<UsageCount>>> languageMix;
    std::optional<DbResult<std::int64_t>> activeDays;
    std::optional<DbResult<std::int64_t>> dictionaryTerms;
    std::optional<DbResult<std::int64_t>> corrections;
};

HomeModel::HomeModel(StoreAccessor store, UserDefaults& defaults, std::function<std::int64_t()> now,
                     QObject* parent)
    : QObject(parent), store_(std::move(store)), defaults_(defaults), now_(std::move(now)) {
    // Without an injected clock, wall-clock seconds since the epoch are used.
    if (!now_) {
        now_ = [] { return QDateTime::currentSecsSinceEpoch(); };
    }
    // Only bindings that are both enabled and marked for Home are kept, in their stored order.
    for (const ActionBinding& binding : AppPreferences::loadActionBindings(defaults_)) {
        if (binding.enabled && binding.showOnHome) {
            shortcutBindings_.push_back(binding);
        }
    }
}

void HomeModel::setState(LoadState state) {
    state_ = state;
    emit stateChanged();
}

void HomeModel::setStats(HomeStats stats) {
    stats_ = std::move(stats);
    emit statsChanged();
}

void HomeModel::readShortcutBindings() {
    std::vector<ActionBinding> shown;
    for (const ActionBinding& binding : AppPreferences::loadActionBindings(defaults_)) {
        if (binding.enabled && binding.showOnHome) {
            shown.push_back(binding);
        }
    }
    // Signals only when the shown list changed, so a reload that finds the same bindings causes no
    // redraw.
    if (shown != shortcutBindings_) {
        shortcutBindings_ = std::move(shown);
        emit shortcutBindingsChanged();
    }
}

void HomeModel::load(std::function<void()> done) {
    readShortcutBindings();
    // A null accessor, or one that gives no store, yields unavailable, and done is still called at
    // once.
    const std::shared_ptr<LocalStore> store = store_ ? store_() : nullptr;
    if (!store) {
        setState(LoadState::unavailable);
        if (done) {
            done();
        }
        return;
    }
    setState(LoadState::loading);
    const std::int64_t now = now_();

    // Shared by every callback, so it outlives load() until the last answer arrives.
    auto load = std::make_shared<Load>();
    load->epoch = epoch_;
    load->done = std::move(done);
    // Every question is started before any answer is looked at; the store runs them one
    // after another on its own queue.
    auto ask = [this, load]<typename T>(const DatabaseCall<T>& call,
                                        std::optional<DbResult<T>> Load::*slot) {
        // Each answer fills its own member slot; the ninth to arrive, whichever it is, triggers
        // finish.
        call.then(this, [this, load, slot](DbResult<T> result) {
            (*load).*slot = std::move(result);
            if (++load->answered == kQuestions) {
                finish(*load);
            }
        });
    };
    const DictationLogRepository& log = store->dictationLog;
    ask(log.totalBillableWords(), &Load::totalWords);
    // Example: with now at 1,000,000 the week counts from 395,200 onward.
    ask(log.billableWordsSince(now - kWeekSeconds), &Load::wordsThisWeek);
    ask(log.totalDurationMs(), &Load::totalDurationMs);
    ask(log.successRate(), &Load::reliability);
    ask(log.topApps(5), &Load::topApps);
    ask(log.languageCounts(), &Load::languageMix);
    ask(log.activeDays(now - kThirtyDaysSeconds), &Load::activeDays);
    ask(store->dictionary.count(), &Load::dictionaryTerms);
    ask(store->corrections.count(), &Load::corrections);
}

void HomeModel::reset() {
    // Loads begun before this keep the old epoch and are ignored in finish, although their queries
    // still run to the end.
    ++epoch_;
    setStats(HomeStats{});
    setState(LoadState::unavailable);
}

void HomeModel::finish(Load& load) {
    if (load.epoch != epoch_) {
        return;  // read before a reset: possibly another account's data
    }
    std::function<void()> done = std::move(load.done);
    // The answers are taken in a fixed order; the first failure in that order is the one
    // reported, whichever arrived first.
    std::optional<DatabaseError> failure;
    // Dereferences without a check: finish runs only after every slot has been filled.
    auto take = [&failure]<typename T>(std::optional<DbResult<T>>& answer) -> T {
        if (failure) {
            return T{};
        }
        if (!answer->has_value()) {
            failure = answer->error();
            return T{};
        }
        return std::move(**answer);
    };

    // This take order, not the arrival order, decides which failure is logged: total words,
    // duration, dictionary terms, corrections, active days, week's words, reliability, apps,
    // languages.
    const std::int64_t totalWords = take(load.totalWords);
    const std::int64_t totalDurationMs = take(load.totalDurationMs);
    const std::int64_t dictionaryTerms = take(load.dictionaryTerms);
    const std::int64_t corrections = take(load.corrections);

    PersonalizationInputs inputs;
    inputs.dictionaryTerms = dictionaryTerms;
    inputs.corrections = corrections;
    inputs.styleNotesLength = Graphemes::count(AppPreferences::styleNotes(defaults_));
    // Any tone other than "auto", or any per-app override at all, counts as a tone override.
    inputs.hasToneOverride = AppPreferences::toneOverride(defaults_) != QStringLiteral("auto") ||
                             !AppPreferences::appToneOverrides(defaults_).isEmpty();
    inputs.configuredLanguageCount = AppPreferences::configuredLanguageHints(defaults_).size();
    inputs.activeDaysLast30 = take(load.activeDays);

    HomeStats stats;
    stats.totalWords = totalWords;
    stats.wordsThisWeek = take(load.wordsThisWeek);
    stats.totalDurationMs = totalDurationMs;
    stats.averageWPM = wordsPerMinute(totalWords, totalDurationMs);
    stats.timeSavedSeconds = secondsSaved(totalWords, totalDurationMs, typingSpeed);
    stats.personalization = PersonalizationScore(inputs);
    stats.injectionReliability = take(load.reliability);
    stats.topApps = take(load.topApps);
    stats.languageMix = take(load.languageMix);

    // On failure the partly built stats are discarded and the previous stats stay as they were,
    // while the state turns unavailable.
    if (failure) {
        qCCritical(Log::app(), "Home dashboard load failed: %s",
                   qUtf8Printable(failure->description()));
        setState(LoadState::unavailable);
    } else {
        setStats(std::move(stats));
        setState(LoadState::ready);
    }
    // done runs on success and on failure alike, but never for a load that a reset has outdated.
    if (done) {
        done();
    }
}

}  // namespace halvoro

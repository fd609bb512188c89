/*
 * Runs the history pane's reload as a chain of store calls and narrows the loaded rows by search
 * text. Each reload takes a new generation and shares one Reload record among its callbacks; every
 * step goes on only while that generation is still the newest and its call succeeded. The chain
 * stores the page, then publishes the summary and the app and language lists, and ends with
 * applySearch and `done`. A failed step empties the list, clears the summary and sets an error
 * message. applySearch keeps the indices of the matching rows, so exportTSV writes exactly what
 * the list shows.
 */
#include "Settings/HistoryModel.h"

#include "Platform/UserDefaults.h"
#include "Settings/FoldedText.h"
#include "Settings/HistoryPage.h"
#include "Store/HistoryExporter.h"
#include "Support/AppPreferences.h"
#include "Support/Log.h"
#include "Support/Text.h"

namespace halvoro {

namespace {

// Seven days of 86,400 seconds each; the summary covers the span from now minus this up to now.
constexpr std::int64_t kWeekSeconds = 604'800;

}  // namespace

// One reload's state, held through a shared_ptr by each pending callback so it lives as long as
// the last step that still needs it.
struct HistoryModel::Reload {
    std::uint64_t generation = 0;
    std::int64_t week = 0;  // start of the summary's seven days
    std::function<void()> done;
};

HistoryModel::HistoryModel(std::optional<DictationLogRepository> repository, UserDefaults& defaults,
                           std::function<std::int64_t()> now, std::int64_t pageLimit,
                           QObject* parent)
    : QObject(parent),
      retentionOn_(AppPreferences::transcriptRetention(defaults)),
      repository_(std::move(repository)),
      defaults_(defaults),
      now_(std::move(now)),
      pageLimit_(pageLimit),
      rowList_(rows_, this) {}

void HistoryModel::setAppFilter(std::optional<QString> bundleID) {
    appFilter_ = std::move(bundleID);
    emit appFilterChanged();
}

void HistoryModel::setLanguageFilter(std::optional<QString> code) {
    languageFilter_ = std::move(code);
    emit languageFilterChanged();
}

void HistoryModel::setTimeFilter(HistoryTimeFilter filter) {
    timeFilter_ = filter;
    emit timeFilterChanged();
}

void HistoryModel::setSearchText(const QString& text) {
    searchText_ = text;
    emit searchTextChanged();
}

void HistoryModel::setStatusMessage(std::optional<QString> message) {
    statusMessage_ = std::move(message);
    emit statusMessageChanged();
}

void HistoryModel::setRetentionOn(bool on) {
    retentionOn_ = on;
    emit retentionOnChanged();
}

void HistoryModel::setSummary(std::optional<HistorySummary> summary) {
    summary_ = summary;
    emit summaryChanged();
}

void HistoryModel::setAvailableApps(QStringList apps) {
    availableApps_ = std::move(apps);
    emit availableAppsChanged();
}

void HistoryModel::setAvailableLanguages(QStringList languages) {
    availableLanguages_ = std::move(languages);
    emit availableLanguagesChanged();
}

void HistoryModel::setLoaded(HistoryPage page) {
    // A pointer to a const page lets shown_ keep the earlier page while a new one is stored; the
    // rows the list shows do not change here.
    loaded_ = std::make_shared<const HistoryPage>(std::move(page));
}

bool HistoryModel::isCurrent(const Reload& reload) const {
    // Only the latest reload matches: once reload 3 has started, every remaining step of reload 2
    // stops here.
    return reload.generation == generation_;
}

void HistoryModel::failReload(const Reload& reload, const DatabaseError& error) {
    qCWarning(Log::store()).noquote() << "history reload failed:" << error.description();
    // An empty page passed through applySearch empties the list, so no rows from before the
    // failure stay on screen.
    setLoaded({});
    setSummary(std::nullopt);
    setStatusMessage(tr("Couldn't load your history."));
    applySearch();
    if (reload.done) {
        reload.done();
    }
}

template <typename T, typename Next>
void HistoryModel::step(const std::shared_ptr<Reload>& run, const DatabaseCall<T>& call,
                        Next next) {
    call.then(this, [this, run, next = std::move(next)](DbResult<T> result) mutable {
        if (!isCurrent(*run)) {
            return;  // a newer reload owns the published state
        }
        if (!result) {
            failReload(*run, result.error());
            return;
        }
        // The value is moved into `next`, which may start the following step.
        next(std::move(*result));
    });
}

void HistoryModel::reload(std::function<void()> done) {
    // Incrementing generation_ first makes every earlier reload's pending steps stale; `week` is
    // filled in once the time is read.
    auto run = std::make_shared<Reload>(Reload{++generation_, 0, std::move(done)});
    // The preference is read again on every reload, so the pane shows its current value even when
    // the store is unavailable.
    setRetentionOn(AppPreferences::transcriptRetention(defaults_));
    // Without a repository the reload finishes at once with an empty list and no summary, and
    // still runs `done`.
    if (!repository_) {
        setLoaded({});
        applySearch();
        setSummary(std::nullopt);
        setStatusMessage(tr("Local storage is unavailable."));
        if (run->done) {
            run->done();
        }
        return;
    }
    // The time is read once, so the filter cutoff, the page labels and the summary span use the
    // same instant; a now of 1,000,000 gives a week of 395,200.
    const std::int64_t now = now_();
    run->week = now - kWeekSeconds;
    const DictationLogRepository& log = *repository_;
    // The rows are labelled and keyed on the database thread, not the main one.
    step(run,
         mappedCall(log.entries(appFilter_, languageFilter_, cutoff(timeFilter_, now), std::nullopt,
                                pageLimit_),
                    [now](std::vector<DictationLogEntry> entries) {
                        return HistoryPage::build(std::move(entries), now);
                    }),
         [this, run, log](HistoryPage page) {
             // The page is stored but not yet shown; rows_ changes only in applySearch, at the end
             // of the chain or on failure.
             setLoaded(std::move(page));
             // Each call starts only from the previous one's result, so the calls run one after
             // another and a stale or failed one stops the rest.
             step(run, log.summary(run->week), [this, run, log](DictationSummary counts) {
                 step(run, log.billableWordsSince(run->week),
                      [this, run, log, counts](std::int64_t words) {
                          // `counts` is captured by value in the callback above, so it is still
                          // there when the word count arrives.
                          setSummary(HistorySummary{counts.total, counts.landedPercent(), words});
                          step(run, log.distinctApps(), [this, run, log](QStringList apps) {
                              setAvailableApps(std::move(apps));
                              step(run, log.distinctLanguages(),
                                   [this, run](QStringList languages) {
                                       setAvailableLanguages(std::move(languages));
                                       // The status message clears only after every call of this
                                       // reload has succeeded.
                                       setStatusMessage(std::nullopt);
                                       applySearch();
                                       if (run->done) {
                                           run->done();
                                       }
                                   });
                          });
                      });
             });
         });
}

void HistoryModel::applySearch() {
    // The trimmed query is folded with FoldedText::key and matched as a substring of each row's
    // search key; an empty query keeps every row.
    const QString query = FoldedText::key(Text::trim(searchText_));
    const HistoryPage& page = *loaded_;
    std::vector<std::size_t> visible;
    std::vector<HistoryRow> rows;
    for (std::size_t i = 0; i < page.entries.size(); ++i) {
        // page.rows and page.searchKeys are indexed in parallel with page.entries.
        if (query.isEmpty() || page.searchKeys[i].contains(query)) {
            visible.push_back(i);
            rows.push_back(page.rows[i]);
        }
    }
    // shown_, visible_ and rows_ are replaced together, so exportTSV's indices always refer to the
    // page the list shows, even after setLoaded stores a newer one.
    shown_ = loaded_;
    visible_ = std::move(visible);
    // The assignment runs inside replace, so the list view sees one reset for the whole new set of
    // rows.
    rowList_.replace([&] { rows_ = std::move(rows); });
    emit rowsChanged();
}

QString HistoryModel::exportTSV() const {
    std::vector<DictationLogEntry> visible;
    visible.reserve(visible_.size());
    // Exports the full entries behind the visible rows, in display order, rather than the rows'
    // formatted labels.
    for (std::size_t i : visible_) {
        visible.push_back(shown_->entries[i]);
    }
    return HistoryExporter::exportText(visible);
}

}  // namespace halvoro

#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "Settings/HistoryListModel.h"
#include "Settings/HistoryPage.h"
#include "Settings/HistoryRow.h"
#include "Settings/HistorySummary.h"
#include "Settings/HistoryTimeFilter.h"
#include "Store/DictationLogEntry.h"
#include "Store/DictationLogRepository.h"

namespace halvoro {

class UserDefaults;

// The history pane's state. Main thread only.
//
// reload() reads the filtered rows, the seven-day summary and the filter lists from the
// store and publishes them as they arrive; applySearch() narrows the loaded rows by
// `searchText` without asking the store. A reload superseded by a newer one publishes
// nothing more, and a model destroyed mid-reload publishes nothing. Each published field's
// change signal fires once per assignment, an equal value included.
class HistoryModel : public QObject {
    Q_OBJECT
    Q_PROPERTY(std::vector<HistoryRow> rows READ rows NOTIFY rowsChanged)
    Q_PROPERTY(std::optional<HistorySummary> summary READ summary NOTIFY summaryChanged)
    Q_PROPERTY(QStringList availableApps READ availableApps NOTIFY availableAppsChanged)
    Q_PROPERTY(
        QStringList availableLanguages READ availableLanguages NOTIFY availableLanguagesChanged)
    Q_PROPERTY(bool retentionOn READ retentionOn NOTIFY retentionOnChanged)
    Q_PROPERTY(
        std::optional<QString> appFilter READ appFilter WRITE setAppFilter NOTIFY appFilterChanged)
    Q_PROPERTY(std::optional<QString> languageFilter READ languageFilter WRITE setLanguageFilter
                   NOTIFY languageFilterChanged)
    Q_PROPERTY(
        HistoryTimeFilter timeFilter READ timeFilter WRITE setTimeFilter NOTIFY timeFilterChanged)
    Q_PROPERTY(QString searchText READ searchText WRITE setSearchText NOTIFY searchTextChanged)
    Q_PROPERTY(std::optional<QString> statusMessage READ statusMessage WRITE setStatusMessage NOTIFY
                   statusMessageChanged)

  public:
    // Without a repository every reload reports "Local storage is unavailable.".
    // Construction reads the retention preference and nothing else.
    HistoryModel(std::optional<DictationLogRepository> repository, UserDefaults& defaults,
                 std::function<std::int64_t()> now, std::int64_t pageLimit,
                 QObject* parent = nullptr);

    const std::vector<HistoryRow>& rows() const { return rows_; }
    const std::optional<HistorySummary>& summary() const { return summary_; }
    const QStringList& availableApps() const { return availableApps_; }
    const QStringList& availableLanguages() const { return availableLanguages_; }
    bool retentionOn() const { return retentionOn_; }
    const std::optional<QString>& appFilter() const { return appFilter_; }
    const std::optional<QString>& languageFilter() const { return languageFilter_; }
    HistoryTimeFilter timeFilter() const { return timeFilter_; }
    const QString& searchText() const { return searchText_; }
    const std::optional<QString>& statusMessage() const { return statusMessage_; }

    // A list view of `rows`, reset at each publication.
    HistoryListModel* rowList() { return &rowList_; }

    // Plain published values: assigning one does nothing else. The pane reloads after a
    // filter change and calls applySearch after a change of the search text.
    void setAppFilter(std::optional<QString> bundleID);
    void setLanguageFilter(std::optional<QString> code);
    void setTimeFilter(HistoryTimeFilter filter);
    void setSearchText(const QString& text);
    void setStatusMessage(std::optional<QString> message);  // the pane's export errors too

    // `done` runs on the main thread once this reload has published its last field; not at
    // all when a newer reload superseded it or the model is gone.
    void reload(std::function<void()> done = {});
    void applySearch();
    // The rows shown (`rows`) as tab-separated text with a header row.
    QString exportTSV() const;

  signals:
    void rowsChanged();
    void summaryChanged();
    void availableAppsChanged();
    void availableLanguagesChanged();
    void retentionOnChanged();
    void appFilterChanged();
    void languageFilterChanged();
    void timeFilterChanged();
    void searchTextChanged();
    void statusMessageChanged();

  private:
    struct Reload;

    void setRetentionOn(bool on);
    void setSummary(std::optional<HistorySummary> summary);
    void setAvailableApps(QStringList apps);
    void setAvailableLanguages(QStringList languages);
    void setLoaded(HistoryPage page);
    void failReload(const Reload& reload, const DatabaseError& error);
    bool isCurrent(const Reload& reload) const;
    // Runs one store call of `run`; `next` gets its value unless the call failed (then the
    // reload fails) or a newer reload has started.
    template <typename T, typename Next>
    void step(const std::shared_ptr<Reload>& run, const DatabaseCall<T>& call, Next next);

    std::vector<HistoryRow> rows_;
    std::optional<HistorySummary> summary_;
    QStringList availableApps_;
    QStringList availableLanguages_;
    bool retentionOn_ = false;
    std::optional<QString> appFilter_;
    std::optional<QString> languageFilter_;
    HistoryTimeFilter timeFilter_ = HistoryTimeFilter::anyTime;
    QString searchText_;
    std::optional<QString> statusMessage_;

    std::optional<DictationLogRepository> repository_;
    UserDefaults& defaults_;
    std::function<std::int64_t()> now_;
    std::int64_t pageLimit_;

    // The rows of the last reload. A reload replaces it before it publishes; what the list
    // shows changes only with `rows_`, so `shown_` and `visible_` (its indices that pass the
    // search) are replaced together with them.
    std::shared_ptr<const HistoryPage> loaded_ = std::make_shared<HistoryPage>();
    std::shared_ptr<const HistoryPage> shown_ = loaded_;
    std::vector<std::size_t> visible_;
    std::uint64_t generation_ = 0;

    HistoryListModel rowList_;
};

}  // namespace halvoro

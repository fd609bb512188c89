#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

#include "Settings/SettingsModel.h"
#include "Support/SupportedLanguage.h"

class QLineEdit;

namespace halvoro {

class FlowLayout;
class KitText;
class LanguageHintRow;
class PermissionRow;
class SearchField;

class StyledButton;

// The Voice & Language pane: the spoken-language hints and the three permissions. Its
// only own state is the filter text and the "Other" code draft.
class VoiceLanguageSettingsView final : public QWidget {
    Q_OBJECT

  public:
    explicit VoiceLanguageSettingsView(SettingsModel* model, QWidget* parent = nullptr);

    SearchField* filterField() const { return filter_; }
    const QList<LanguageHintRow*>& languageRows() const { return rows_; }
    // The rows the filter keeps, in catalogue order.
    QList<LanguageHintRow*> shownRows() const;
    // Their languages.
    QList<SupportedLanguage> filteredLanguages() const;
    KitText* summary() const { return summary_; }
    KitText* noMatches() const { return noMatches_; }
    QWidget* chips() const { return chips_; }
    QLineEdit* customCodeField() const { return customCode_; }
    StyledButton* addButton() const { return add_; }
    KitText* status() const { return status_; }
    const QList<PermissionRow*>& permissionRows() const { return permissionRows_; }
    StyledButton* recheckButton() const { return recheck_; }
    KitText* permissionsStatus() const { return permissionsStatus_; }

    void setFilter(const QString& text);
    // Whether every row the language list shows without scrolling has its language's own name
    // on show (the names of other scripts wait for their fonts).
    bool namesInViewShown() const;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    QWidget* buildLanguagesCard();
    QWidget* buildPermissionsCard();
    void applyFilter();
    void showLanguages();
    void showStatus();
    void showPermissions();
    void addCustomCodes();

    QPointer<SettingsModel> model_;
    QString filterText_;
    SearchField* filter_ = nullptr;
    QList<LanguageHintRow*> rows_;
    KitText* summary_ = nullptr;
    KitText* noMatches_ = nullptr;
    QWidget* chips_ = nullptr;
    FlowLayout* chipFlow_ = nullptr;
    QLineEdit* customCode_ = nullptr;
    StyledButton* add_ = nullptr;
    KitText* status_ = nullptr;
    QList<PermissionRow*> permissionRows_;
    StyledButton* recheck_ = nullptr;
    KitText* permissionsStatus_ = nullptr;
};

}  // namespace halvoro

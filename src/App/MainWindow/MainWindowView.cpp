#include "App/MainWindow/MainWindowView.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QTimer>

#include "App/MainWindow/AccountPaneView.h"
#include "App/MainWindow/MainWindowModel.h"
#include "App/MainWindow/PanePlaceholder.h"
#include "App/MainWindow/SidebarView.h"
#include "App/Panes/DictionaryPaneView.h"
#include "App/Panes/HistoryPaneView.h"
#include "App/Panes/HomePaneView.h"
#include "App/Panes/ShortcutsPaneView.h"
#include "Auth/AuthCoordinator.h"
#include "Platform/UserDefaults.h"
#include "Settings/HistoryModel.h"
#include "Settings/SettingsModel.h"
#include "Settings/ShortcutsModel.h"
#include "Settings/Views/AboutSettingsView.h"
#include "Settings/Views/AppearanceSettingsView.h"
#include "Settings/Views/AssistantSettingsView.h"
#include "Settings/Views/LanguageNameFonts.h"
#include "Settings/Views/PrivacySettingsView.h"
#include "Settings/Views/StyleSettingsView.h"
#include "Settings/Views/VoiceLanguageSettingsView.h"
#include "Support/AppPreferences.h"
#include "Support/HalvoroTheme/HalvoroTheme.h"

namespace halvoro {

namespace {

constexpr int kLanguageFontsDelayMs = 1000;

}  // namespace

MainWindowView::MainWindowView(MainWindowModel* model, AuthCoordinator* coordinator,
                               ShortcutsModel* shortcuts, std::function<void()> onSignOut,
                               UserDefaults& defaults, QWidget* parent)
    : QWidget(parent),
      model_(model),
      coordinator_(coordinator),
      shortcuts_(shortcuts),
      onSignOut_(std::move(onSignOut)),
      defaults_(defaults),
      appTheme_(AppPreferences::appTheme(defaults)) {
    setObjectName(QStringLiteral("mainWindowView"));
    // It paints all of itself in the opaque canvas: nothing under it is painted first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The fonts of Voice & Language's language names, once the panes are there to reach it
    // (not at launch, nor for the sign-in window), and once the window's first opening is
    // over: each loads in a step of its own, which would otherwise fall in with the opening's.
    // Its rows ask for them at once themselves when it is the pane shown.
    QTimer::singleShot(kLanguageFontsDelayMs, &LanguageNameFonts::instance(),
                       [] { LanguageNameFonts::instance().prepare(); });
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The preference may be written on any thread; the view follows on its own.
    connect(
        &defaults_, &UserDefaults::valueChanged, this,
        [this](const QString& key) {
            if (key == QLatin1String(AppPreferences::appThemeKey)) {
                followTheme();
            }
        },
        Qt::QueuedConnection);
    if (model_) {
        // A pane built on the store's models is built again on the new ones.
        connect(model_, &MainWindowModel::storeModelsReset, this, [this] {
            if (shownPane_ != MainPane::home && shownPane_ != MainPane::shortcuts &&
                shownPane_ != MainPane::helpAbout && shownPane_ != MainPane::account) {
                showPane();
            }
        });
        // Selecting the pane already shown changes nothing: it keeps what the user typed.
        connect(model_, &MainWindowModel::selectedPaneChanged, this, [this] {
            if (model_->selectedPane() != shownPane_) {
                if (isVisible()) {
                    switchPane();
                } else {
                    showPane();
                }
            }
        });
    }
    rebuild();
}

void MainWindowView::followTheme() {
    const AppPreferences::AppTheme theme = AppPreferences::appTheme(defaults_);
    if (theme == appTheme_) {
        return;
    }
    appTheme_ = theme;
    rebuild();
}

void MainWindowView::rebuild() {
    const std::optional<QString> email =
        coordinator_ ? coordinator_->signedInEmail() : std::optional<QString>();
    auto* sidebar = new SidebarView(model_, email, this);
    if (sidebar_) {
        delete layout()->replaceWidget(sidebar_, sidebar);
        sidebar_->hide();
        sidebar_->deleteLater();
    } else {
        layout()->addWidget(sidebar);
    }
    sidebar_ = sidebar;
    showPane();
}

void MainWindowView::showPane() {
    makePane();
    placeDetail();
}

void MainWindowView::switchPane() {
    QWidget* pane = makePane();
    // What can be done out of sight is done now: styles, fonts and the layout at the size the
    // old pane has.
    pane->setGeometry(placed_ ? placed_->geometry() : contentsRect());
    pane->ensurePolished();
    if (pane->layout()) {
        pane->layout()->activate();
    }
    // Nothing of the window is painted until the new pane is in place: no frame shows the
    // newly selected row beside the old pane.
    setUpdatesEnabled(false);
    QTimer::singleShot(1, pane, [this, pane] {
        if (pane == detail_ && pane != placed_) {
            placeDetail();
        }
    });
}

QWidget* MainWindowView::makePane() {
    // A pane still waiting for its turn was never on screen.
    if (detail_ && detail_ != placed_) {
        detail_->deleteLater();
    }
    shownPane_ = model_ ? model_->selectedPane() : MainPane::home;
    detail_ = buildPane(shownPane_);
    detail_->setParent(this);
    // Out of the layout and hidden until placed.
    detail_->hide();
    return detail_;
}

void MainWindowView::placeDetail() {
    if (placed_) {
        delete layout()->replaceWidget(placed_, detail_);
        placed_->hide();
        placed_->deleteLater();
    } else {
        static_cast<QHBoxLayout*>(layout())->addWidget(detail_, 1);
    }
    placed_ = detail_;
    detail_->show();
    setUpdatesEnabled(true);
}

QWidget* MainWindowView::buildPane(MainPane pane) {
    switch (pane) {
        case MainPane::home:
            return new HomePaneView(model_ ? model_->homeModel() : nullptr);
        case MainPane::history:
            return new HistoryPaneView(model_ ? model_->historyModel() : nullptr);
        case MainPane::dictionary:
            return new DictionaryPaneView(model_ ? model_->settingsModel() : nullptr);
        case MainPane::shortcuts:
            return new ShortcutsPaneView(shortcuts_);
        case MainPane::voiceLanguage:
            return new VoiceLanguageSettingsView(model_->settingsModel());
        case MainPane::assistant:
            return new AssistantSettingsView(model_->settingsModel());
        case MainPane::writingStyle:
            return new StyleSettingsView(model_->settingsModel());
        case MainPane::appearance:
            return new AppearanceSettingsView(model_->settingsModel());
        case MainPane::privacyData:
            return new PrivacySettingsView(model_->settingsModel());
        case MainPane::helpAbout:
            return new AboutSettingsView;
        case MainPane::account:
            if (coordinator_) {
                return new AccountPaneView(coordinator_, onSignOut_);
            }
            return new PanePlaceholder(tr("Account"));
    }
    return new PanePlaceholder(QString());
}

void MainWindowView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), HalvoroTheme::canvas());
}

}  // namespace halvoro

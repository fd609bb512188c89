/*
 * Builds the Help & About pane: a card with the version string, the support address as a link
 * button and a footnote, placed under a header by PaneBody. Clicking the address asks the desktop
 * to open a mailto URL for it, and a failure is only logged.
 */
#include "Settings/Views/AboutSettingsView.h"

#include <QDesktopServices>
#include <QUrl>

#include "Settings/Views/PaneBody.h"
#include "Support/HalvoroControls/ButtonStyle.h"
#include "Support/HalvoroControls/Footnote.h"
#include "Support/HalvoroControls/KitText.h"
#include "Support/HalvoroControls/PaneHeader.h"
#include "Support/HalvoroControls/PlainToolTip.h"
#include "Support/HalvoroControls/SectionCard.h"
#include "Support/HalvoroControls/SettingRow.h"
#include "Support/HalvoroControls/StyledButton.h"
#include "Support/HalvoroTheme/CardDivider.h"
#include "Support/HalvoroTheme/HalvoroTheme.h"
#include "Support/HalvoroTheme/KitFonts.h"
#include "Support/Log.h"

namespace halvoro {

namespace {

// The kit's text link, in the key-cap colour: its insets keep the focus ring off the
// letters.
ButtonStyle linkStyle() {
    // Starts from the kit's 13.5-point link and swaps only the label colour.
    ButtonStyle style = ButtonStyles::link(13.5);
    style.label = HalvoroTheme::keycapText;
    return style;
}

}  // namespace

// Empty parts fall back separately: ("", "") gives "0.0.0 (0)" and ("1.2", "45") gives "1.2 (45)".
QString AboutSettingsView::versionText(const QString& shortVersion, const QString& build) {
    return (shortVersion.isEmpty() ? QStringLiteral("0.0.0") : shortVersion) +
           QStringLiteral(" (") + (build.isEmpty() ? QStringLiteral("0") : build) +
           QStringLiteral(")");
}

QString AboutSettingsView::versionText() {
    // Both parts come from build-time macros, so the shown version is fixed at compile time.
    return versionText(QStringLiteral(HALVORO_VERSION), QStringLiteral(HALVORO_BUILD_NUMBER));
}

QString AboutSettingsView::supportAddress() {
    return QStringLiteral(HALVORO_SUPPORT_EMAIL);
}

AboutSettingsView::AboutSettingsView(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("aboutPane"));
    auto* card = new SectionCard(QStringLiteral("info.circle.fill"), tr("Halvoro"), std::nullopt);
    version_ = new KitText(versionText(), KitFonts::system(13.5, QFont::DemiBold),
                           &HalvoroTheme::fieldText);
    version_->setObjectName(QStringLiteral("versionText"));
    card->addContent(new SettingRow(tr("Version"), std::nullopt, version_));
    card->addContent(new CardDivider);
    // The button's text and accessible name are both the support address, and its tooltip shows
    // the mailto URL it opens.
    contact_ = new StyledButton(supportAddress(), linkStyle());
    contact_->setCursor(Qt::PointingHandCursor);
    contact_->setAccessibleName(supportAddress());
    contact_->setToolTip(plainToolTip(QStringLiteral("mailto:") + supportAddress()));
    connect(contact_, &QAbstractButton::clicked, this, &AboutSettingsView::writeToSupport);
    card->addContent(new SettingRow(tr("Contact"), std::nullopt, contact_));
    auto* note = new Footnote(QStringLiteral("text.bubble.fill"),
                              tr("Hold a key, speak, get polished text at your cursor."));
    // The 8-point top margin separates the footnote from the divided rows above it.
    note->setContentsMargins(0, 8, 0, 0);
    card->addContent(note);

    auto* header = new PaneHeader(std::nullopt, tr("Help & About"), tr("Version and support."));
    PaneBody::install(this, header, {card});
}

void AboutSettingsView::writeToSupport() {
    const QUrl url(QStringLiteral("mailto:") + supportAddress());
    // openUrl returns false when no handler takes the URL; the pane shows nothing then, but the
    // address stays readable on the button.
    if (!QDesktopServices::openUrl(url)) {
        qCWarning(Log::app()).noquote()
            << "no mail handler for" << url.toString() << "- the address is in Help & About";
    }
}

}  // namespace halvoro

/*
 * Builds the Account pane as one section card inside a pane scaffold: an identity row with a fixed
 * avatar slot and two one-line texts, a divider, a privacy footnote and a ghost Sign Out button.
 * showIdentity fills the texts and the avatar from the coordinator's signed-in address. It runs
 * once at construction and again on each stateChanged the coordinator emits. With no coordinator
 * the pane shows the signed-out fallback and never updates.
 */
#include "App/MainWindow/AccountPaneView.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "App/MainWindow/AccountIdentity.h"
#include "Auth/AuthCoordinator.h"
#include "Support/HalvoroControls/Avatar.h"
#include "Support/HalvoroControls/ButtonStyle.h"
#include "Support/HalvoroControls/Footnote.h"
#include "Support/HalvoroControls/KitText.h"
#include "Support/HalvoroControls/PaneHeader.h"
#include "Support/HalvoroControls/PaneScaffold.h"
#include "Support/HalvoroControls/SectionCard.h"
#include "Support/HalvoroControls/StyledButton.h"
#include "Support/HalvoroTheme/CardDivider.h"
#include "Support/HalvoroTheme/HalvoroTheme.h"
#include "Support/HalvoroTheme/KitFonts.h"

namespace halvoro {

AccountPaneView::AccountPaneView(AuthCoordinator* coordinator, std::function<void()> onSignOut,
                                 QWidget* parent)
    : QWidget(parent), coordinator_(coordinator), onSignOut_(std::move(onSignOut)) {
    setObjectName(QStringLiteral("accountPane"));
    auto* card =
        new SectionCard(QStringLiteral("person.crop.circle.fill"), tr("Account"), std::nullopt);

    auto* identity = new QWidget;
    auto* identityRow = new QHBoxLayout(identity);
    identityRow->setContentsMargins(0, 0, 0, 4);
    identityRow->setSpacing(12);
    // The avatar is rebuilt on every identity change, so it lives in this fixed 42-pixel slot
    // whose children showIdentity replaces, and the row's layout is never touched.
    avatarSlot_ = new QWidget(identity);
    avatarSlot_->setFixedSize(42, 42);
    identityRow->addWidget(avatarSlot_);
    auto* lines = new QVBoxLayout;
    lines->setSpacing(3);
    name_ = new KitText({}, KitFonts::system(15, QFont::Bold), &HalvoroTheme::ink,
                        KitText::Mode::oneLine, identity);
    address_ = new KitText({}, KitFonts::system(13.5), &HalvoroTheme::inkFaint,
                           KitText::Mode::oneLine, identity);
    name_->setObjectName(QStringLiteral("accountName"));
    address_->setObjectName(QStringLiteral("accountEmail"));
    lines->addWidget(name_);
    lines->addWidget(address_);
    identityRow->addLayout(lines);
    identityRow->addStretch(1);
    card->addContent(identity);
    card->addContent(new CardDivider);

    auto* note = new Footnote(QStringLiteral("lock.fill"),
                              tr("Usage is counted locally on this computer at v1. Audio is "
                                 "processed and discarded — never stored."));
    note->setContentsMargins(0, 6, 0, 0);
    card->addContent(note);

    auto* signOutRow = new QWidget;
    auto* signOutLayout = new QHBoxLayout(signOutRow);
    signOutLayout->setContentsMargins(0, 14, 0, 0);
    signOut_ = new StyledButton(tr("Sign Out"), ButtonStyles::ghost(false), signOutRow);
    signOut_->setAccessibleName(tr("Sign Out"));
    signOutLayout->addWidget(signOut_);
    signOutLayout->addStretch(1);
    card->addContent(signOutRow);
    // The callback is checked at click time, so a pane built without one ignores the button.
    connect(signOut_, &QAbstractButton::clicked, this, [this] {
        if (onSignOut_) {
            onSignOut_();
        }
    });

    auto* header =
        new PaneHeader(std::nullopt, tr("Account"), tr("Who is signed in on this computer."));
    auto* scaffold = new PaneScaffold(header, card, this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scaffold);

    // The coordinator may be null; the connection uses this pane as its context, so a destroyed
    // pane is no longer called.
    if (coordinator_) {
        connect(coordinator_, &AuthCoordinator::stateChanged, this, &AccountPaneView::showIdentity);
    }
    // Fills the texts and avatar before the first showing, so the pane never appears blank.
    showIdentity();
}

void AccountPaneView::showIdentity() {
    // A coordinator that was null, or has since been destroyed, reads as nobody signed in.
    const std::optional<QString> email =
        coordinator_ ? coordinator_->signedInEmail() : std::optional<QString>();
    const AccountIdentity identity = AccountIdentity::from(email);
    // Without a name the localized "Account" stands in, and the address line is left empty.
    name_->setText(identity.displayName.value_or(tr("Account")));
    address_->setText(email.value_or(QString()));
    // Deletes the previous avatar (direct children only) before adding the new one, so avatars
    // never pile up in the slot.
    for (QWidget* old : avatarSlot_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        delete old;
    }
    // A child added to an already visible parent stays hidden until shown, hence the explicit
    // geometry and show().
    auto* avatar = new Avatar(identity.initials, 42, avatarSlot_);
    avatar->setGeometry(0, 0, 42, 42);
    avatar->show();
}

}  // namespace halvoro

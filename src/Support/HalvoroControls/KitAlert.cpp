#include "Support/HalvoroControls/KitAlert.h"

#include <QApplication>
#include <QGridLayout>
#include <QIcon>
#include <QLabel>
#include <QRegularExpression>

#include "Support/HalvoroControls/KitPalette.h"
#include "Support/HalvoroControls/StyledButton.h"
#include "Support/HalvoroTheme/HalvoroTheme.h"
#include "Support/HalvoroTheme/KitFonts.h"

namespace halvoro {

namespace {
constexpr int kIconSize = 48;
// QMessageBox makes a box with a wrapping text as narrow as it can; ours keeps a calm width.
constexpr int kTextWidth = 380;

// A web address in `text` made to read whole: the line breaker would split one after its
// "https://" or at a later slash. A word joiner after each of its characters leaves no
// break inside it, and the text breaks before it instead, where the space allows; one wider
// than the box still breaks, anywhere.
QString withWholeAddresses(const QString& text) {
    static const QRegularExpression address(QStringLiteral(R"(https?://\S+)"));
    QString out;
    qsizetype done = 0;
    for (auto matches = address.globalMatch(text); matches.hasNext();) {
        const QRegularExpressionMatch match = matches.next();
        out.append(QStringView(text).mid(done, match.capturedStart() - done));
        const QString found = match.captured();
        for (qsizetype i = 0; i < found.size(); ++i) {
            out += found[i];
            if (i + 1 < found.size() && !found[i].isHighSurrogate()) {
                out += QChar(0x2060);
            }
        }
        done = match.capturedEnd();
    }
    out.append(QStringView(text).mid(done));
    return out;
}
}  // namespace

KitAlert::KitAlert(const QString& windowTitle, const QString& text, const QString& informativeText,
                   QWidget* parent)
    : QMessageBox(QMessageBox::NoIcon, windowTitle, withWholeAddresses(text), QMessageBox::NoButton,
                  parent) {
    // Every role set, so a dark desktop palette arriving later changes nothing here.
    setPalette(KitPalette::light());
    setAutoFillBackground(true);
    setTextFormat(Qt::PlainText);
    if (!informativeText.isEmpty()) {
        setInformativeText(withWholeAddresses(informativeText));
    }
    const QIcon icon = QApplication::windowIcon();
    if (!icon.isNull()) {
        setIconPixmap(icon.pixmap(kIconSize, kIconSize, QIcon::Normal));
    }
    // After the last call that lays the box out anew (the texts, the icon).
    if (auto* grid = qobject_cast<QGridLayout*>(layout())) {
        grid->setContentsMargins(20, 20, 20, 16);
        grid->addItem(new QSpacerItem(kTextWidth, 0, QSizePolicy::Minimum, QSizePolicy::Minimum),
                      grid->rowCount(), 0, 1, grid->columnCount());
    }
    for (QLabel* label : findChildren<QLabel*>()) {
        label->setTextFormat(Qt::PlainText);  // the informative text too
        if (label->objectName() == QLatin1String("qt_msgbox_label")) {
            label->setFont(KitFonts::system(15, QFont::Bold));
        } else if (label->objectName() == QLatin1String("qt_msgbox_informativelabel")) {
            label->setFont(KitFonts::system(13.5));
            QPalette muted = label->palette();
            muted.setColor(QPalette::WindowText, HalvoroTheme::fieldText());
            label->setPalette(muted);
        }
    }
}

StyledButton* KitAlert::addKitButton(const QString& title, ButtonStyle style, ButtonRole role) {
    auto* button = new StyledButton(title, std::move(style));
    button->setAccessibleName(title);
    addButton(button, role);
    return button;
}

void KitAlert::setDefaultKitButton(StyledButton* button) {
    if (button == default_) {
        return;
    }
    if (default_) {
        default_->setStyle(defaultsOwnStyle_);
    }
    default_ = button;
    if (button != nullptr) {
        defaultsOwnStyle_ = button->style();
        button->setStyle(ButtonStyles::primary(false));
    }
}

void KitAlert::showEvent(QShowEvent* event) {
    QMessageBox::showEvent(event);
    if (default_) {
        default_->setFocus(Qt::OtherFocusReason);
    }
}

}  // namespace halvoro

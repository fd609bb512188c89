#include "App/ModalWindow.h"

#include <QApplication>
#include <QDialog>
#include <QWidget>

namespace halvoro::ModalWindow {

namespace {

// "signOutConfirmation" and "SignOutConfirmation" give "sign out confirmation".
QString words(const QString& camelCase) {
    QString spoken;
    for (qsizetype i = 0; i < camelCase.size(); ++i) {
        const QChar c = camelCase[i];
        if (c.isUpper() && i > 0 && !camelCase[i - 1].isUpper()) {
            spoken += u' ';
        }
        spoken += c.toLower();
    }
    return spoken;
}

}  // namespace

QString activeName() {
    // The floating panels never take the focus: with only them up, the keys go elsewhere.
    const QWidget* focused = QApplication::activeWindow();
    if (focused == nullptr) {
        return {};
    }
    // Every modal window, application- or window-modal, whoever made it and however it
    // was shown: Qt keeps them on one stack. A notice shown without the focus is not modal,
    // until the user clicks it.
    const QWidget* window = QApplication::activeModalWidget();
    if (window == nullptr && qobject_cast<const QDialog*>(focused) != nullptr) {
        window = focused;
    }
    if (window == nullptr) {
        return {};
    }
    if (!window->objectName().isEmpty()) {
        return words(window->objectName());
    }
    QString type = QString::fromLatin1(window->metaObject()->className());
    type = type.mid(type.lastIndexOf(u':') + 1);
    if (type.size() > 1 && type[0] == u'Q' && type[1].isUpper()) {
        type.remove(0, 1);  // Qt's own classes
    }
    return words(type);
}

}  // namespace halvoro::ModalWindow

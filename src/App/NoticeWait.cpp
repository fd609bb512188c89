#include "App/NoticeWait.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <utility>

namespace halvoro {

namespace {

constexpr char kFirstRunWindows[] = "sign-in and the walkthrough are done";
constexpr char kPopup[] = "the menu closes";
constexpr char kDictation[] = "the dictation ends";

}  // namespace

NoticeWait::NoticeWait(Conditions conditions, QObject* parent)
    : QObject(parent), conditions_(std::move(conditions)) {
    // Nothing tells when a dictation's words have landed; a held notice looks again this often.
    dictationPoll_.setSingleShot(true);
    dictationPoll_.setInterval(dictationPollInterval);
    connect(&dictationPoll_, &QTimer::timeout, this, &NoticeWait::retry);
}

NoticeWait::~NoticeWait() {
    watchPopups(false);
}

const char* NoticeWait::hold(Notice notice) {
    held_ = std::move(notice);
    heldWaited_ = false;
    retry();
    heldWaited_ = isHolding();
    return waitsFor();
}

const char* NoticeWait::waitsFor() const {
    if (!isHolding()) {
        return nullptr;
    }
    if (held_.waitsForFirstRun && conditions_.firstRunWindows && conditions_.firstRunWindows()) {
        return kFirstRunWindows;
    }
    if (QApplication::activePopupWidget() != nullptr) {
        return kPopup;
    }
    if (conditions_.dictationUnderWay && conditions_.dictationUnderWay()) {
        return kDictation;
    }
    return nullptr;
}

void NoticeWait::retry() {
    if (!isHolding()) {
        watchPopups(false);
        dictationPoll_.stop();
        return;
    }
    const char* until = waitsFor();
    watchPopups(until == kPopup);
    if (until == kDictation) {
        dictationPoll_.start();
    } else {
        dictationPoll_.stop();
    }
    if (until != nullptr) {
        return;
    }
    std::exchange(held_, {}).show(heldWaited_);
}

void NoticeWait::watchPopups(bool watch) {
    if (watch == watchingPopups_ || QCoreApplication::instance() == nullptr) {
        return;
    }
    watchingPopups_ = watch;
    // Every event of the app passes the filter, so it is there only while a popup holds the
    // notice back.
    if (watch) {
        QCoreApplication::instance()->installEventFilter(this);
    } else {
        QCoreApplication::instance()->removeEventFilter(this);
    }
}

bool NoticeWait::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Hide) {
        const auto* widget = qobject_cast<const QWidget*>(watched);
        if (widget != nullptr && widget->isWindow() && widget->windowType() == Qt::Popup) {
            // A turn later, once the popup has left the popup stack.
            QMetaObject::invokeMethod(this, &NoticeWait::retry, Qt::QueuedConnection);
        }
    }
    return false;
}

}  // namespace halvoro

#include "Injector/LandingVerification.h"

#include "Injector/TerminalEmulators.h"
#include "Support/Graphemes.h"
#include "Support/Log.h"
#include "Support/Text.h"

#include <QCoreApplication>

namespace halvoro {

namespace {

QString notInsertedMessage() {
    return QCoreApplication::translate("Injector",
                                       "Couldn't insert the text into the focused field.");
}

InjectionOutcome unreadable(const std::optional<QString>& bundleID) {
    qCInfo(Log::injector()).noquote()
        << QStringLiteral("inject undetectable: AX value unreadable bundle=%1")
               .arg(bundleOrPlaceholder(bundleID));
    return InjectionOutcome::undetectable(bundleID);
}

InjectionOutcome notTheField(const std::optional<QString>& bundleID) {
    qCInfo(Log::injector()).noquote()
        << QStringLiteral(
               "inject undetectable: focused element holds only embedded objects, not the "
               "field with the caret bundle=%1")
               .arg(bundleOrPlaceholder(bundleID));
    return InjectionOutcome::undetectable(bundleID);
}

// Rows for a text inserted at the caret, from the lengths before (b) and after (a).
InjectionOutcome grewOrNot(std::int64_t b, std::int64_t a, const std::optional<QString>& bundleID,
                           InjectionStrategyKind strategy) {
    const QString bundle = bundleOrPlaceholder(bundleID);
    if (a > b) {
        qCInfo(Log::injector()).noquote()
            << QStringLiteral("inject succeeded length=%1→%2 bundle=%3").arg(b).arg(a).arg(bundle);
        return InjectionOutcome::succeeded();
    }
    if (bundleID && strategy == InjectionStrategyKind::clipboardPaste &&
        pasteTrustedBundleIDs().contains(*bundleID)) {
        qCInfo(Log::injector()).noquote()
            << QStringLiteral(
                   "inject succeeded (paste into %1; grow signal unreliable, value %2→%3 — "
                   "trusting ⌘V)")
                   .arg(bundle, QString::number(b), QString::number(a));
        return InjectionOutcome::succeeded();
    }
    qCCritical(Log::injector()).noquote()
        << QStringLiteral("inject failed: AX value did not grow length=%1→%2 bundle=%3")
               .arg(b)
               .arg(a)
               .arg(bundle);
    return InjectionOutcome::failed(
        {ZemError::Code::injectionFailed, notInsertedMessage(),
         QStringLiteral(
             "kAXValueAttribute did not grow (before=%1 chars, after=%2 chars, bundle=%3)")
             .arg(b)
             .arg(a)
             .arg(bundle)});
}

}  // namespace

const QStringList& pasteTrustedBundleIDs() {
    static const QStringList ids = [] {
        QStringList list{QStringLiteral("com.apple.Terminal")};
        list += TerminalEmulators::ids();
        return list;
    }();
    return ids;
}

bool isFieldText(const QString& value) {
    return !AXValueReading::isEmbeddedObjectsOnly(value);
}

QString bundleOrPlaceholder(const std::optional<QString>& bundleID) {
    return bundleID.value_or(QStringLiteral("?"));
}

InjectionOutcome verifyLanding(const QString& text, const std::optional<QString>& before,
                               const std::optional<QString>& after,
                               const std::optional<QString>& bundleID,
                               InjectionStrategyKind strategy,
                               std::optional<std::int64_t> replacedLength) {
    if (!before || !after) {
        return unreadable(bundleID);
    }
    if (!isFieldText(*before) || !isFieldText(*after)) {
        return notTheField(bundleID);
    }
    if (replacedLength) {
        return verifyReplacement(text, *replacedLength, *before, *after, bundleID);
    }
    return grewOrNot(Graphemes::count(*before), Graphemes::count(*after), bundleID, strategy);
}

InjectionOutcome verifyGrowth(const std::optional<AXValueReading::TextLength>& before,
                              const std::optional<AXValueReading::TextLength>& after,
                              const std::optional<QString>& bundleID,
                              InjectionStrategyKind strategy) {
    if (!before || !after) {
        return unreadable(bundleID);
    }
    if (before->embeddedOnly || after->embeddedOnly) {
        return notTheField(bundleID);
    }
    return grewOrNot(before->characters, after->characters, bundleID, strategy);
}

InjectionOutcome verifyReplacement(const QString& text, std::int64_t replacedLength,
                                   const QString& before, const QString& after,
                                   const std::optional<QString>& bundleID) {
    const QString bundle = bundleOrPlaceholder(bundleID);
    const std::int64_t b = Graphemes::count(before);
    const std::int64_t a = Graphemes::count(after);
    const std::int64_t t = Graphemes::count(text);
    const std::int64_t expected = b - replacedLength + t;
    if (a == b) {
        if (expected == b) {
            if (Text::canonicallyEqual(after, before)) {
                qCInfo(Log::injector()).noquote()
                    << QStringLiteral(
                           "inject undetectable: length-neutral replacement, value unchanged "
                           "(len=%1) bundle=%2")
                           .arg(b)
                           .arg(bundle);
                return InjectionOutcome::undetectable(bundleID);
            }
            qCInfo(Log::injector()).noquote()
                << QStringLiteral(
                       "inject succeeded (replacement, length-neutral content change) len=%1 "
                       "bundle=%2")
                       .arg(b)
                       .arg(bundle);
            return InjectionOutcome::succeeded();
        }
        qCCritical(Log::injector()).noquote()
            << QStringLiteral("inject failed: replacement left value unchanged %1")
                   .arg(
                       QStringLiteral("len=%1 want=%2 bundle=%3").arg(b).arg(expected).arg(bundle));
        return InjectionOutcome::failed(
            {ZemError::Code::injectionFailed, notInsertedMessage(),
             QStringLiteral(
                 "replacement: kAXValueAttribute unchanged (before=%1, expected=%2, bundle=%3)")
                 .arg(b)
                 .arg(expected)
                 .arg(bundle)});
    }
    if (a == expected) {
        qCInfo(Log::injector()).noquote()
            << QStringLiteral("inject succeeded (replacement) length=%1→%2 bundle=%3")
                   .arg(b)
                   .arg(a)
                   .arg(bundle);
        return InjectionOutcome::succeeded();
    }
    qCInfo(Log::injector()).noquote()
        << QStringLiteral("inject undetectable: replacement changed value to unexpected length %1")
               .arg(QStringLiteral("%1→%2 expected=%3 bundle=%4")
                        .arg(b)
                        .arg(a)
                        .arg(expected)
                        .arg(bundle));
    return InjectionOutcome::undetectable(bundleID);
}

}  // namespace halvoro

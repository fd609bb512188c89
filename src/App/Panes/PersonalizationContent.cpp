/*
 * Builds the personalization half of the home card from a PersonalizationScore. It shows a ring
 * with the total out of 100 beside a caption, then one entry per breakdown signal with its label,
 * an earned/max figure and a bar of the earned fraction. The widget and its ring share one
 * accessible name.
 */
#include "App/Panes/PersonalizationContent.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "App/Panes/BarRow.h"
#include "App/Panes/PersonalizationRing.h"
#include "Support/HalvoroControls/KitText.h"
#include "Support/HalvoroTheme/CardLabel.h"
#include "Support/HalvoroTheme/HalvoroTheme.h"
#include "Support/HalvoroTheme/KitFonts.h"

namespace halvoro {

PersonalizationContent::PersonalizationContent(const PersonalizationScore& score, QWidget* parent)
    : QWidget(parent) {
    const QString title = tr("Personalization");
    // Reads, for a total of 72, "Personalization 72 of 100"; the ring copies it below.
    setAccessibleName(tr("%1 %2 of 100").arg(title, QString::number(score.total())));
    auto* stack = new QVBoxLayout(this);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(16);
    stack->addWidget(new CardLabel(QStringLiteral("sparkles"), title));
    auto* ringRow = new QHBoxLayout;
    ringRow->setSpacing(18);
    ring_ = new PersonalizationRing(score.total());
    ring_->setAccessibleName(accessibleName());
    ringRow->addWidget(ring_);
    ringRow->addWidget(new KitText(tr("How tailored Halvoro is to you"), KitFonts::system(14.5),
                                   &HalvoroTheme::inkMuted, KitText::Mode::wrapping),
                       1);
    stack->addLayout(ringRow);
    auto* signals_ = new QVBoxLayout;
    signals_->setSpacing(9);
    // Entries follow the breakdown's order; an empty breakdown leaves only the label and ring.
    for (const PersonalizationScore::Signal& signal : score.breakdown) {
        auto* line = new QHBoxLayout;
        line->addWidget(new KitText(signal.label, KitFonts::system(14), &HalvoroTheme::inkMuted));
        line->addStretch(1);
        line->addWidget(new KitText(
            QString::number(signal.earned) + QLatin1Char('/') + QString::number(signal.max),
            KitFonts::system(14), &HalvoroTheme::inkFaint));
        auto* entry = new QVBoxLayout;
        entry->setSpacing(4);
        entry->addLayout(line);
        // A signal whose max is below 1 gets an empty bar instead of a division by zero. Otherwise
        // 3 of 4 gives 0.75.
        const double fraction =
            signal.max < 1 ? 0.0
                           : static_cast<double>(signal.earned) / static_cast<double>(signal.max);
        entry->addWidget(new BarRowBare(fraction));
        signals_->addLayout(entry);
    }
    stack->addLayout(signals_);
    stack->addStretch(1);
}

}  // namespace halvoro

/*
 * Builds the activity grid from four stat tiles, each fed an already formatted string. Words and
 * time sit on the first row, speed and time saved on the second. The tiles are kept in creation
 * order, so tiles() returns them in that same order.
 */
#include "App/Panes/ActivityContent.h"

#include <QGridLayout>

#include "App/Panes/StatTile.h"

namespace halvoro {

ActivityContent::ActivityContent(const QString& words, const QString& wordsCaption,
                                 const QString& time, const QString& speed,
                                 const QString& timeSaved, const QString& timeSavedCaption,
                                 QWidget* parent)
    : QWidget(parent) {
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(28);
    grid->setVerticalSpacing(22);
    // "—" means there is no speed figure, so it shows without the "WPM" unit; any other text gets
    // the unit.
    const std::optional<QString> speedUnit =
        speed == QStringLiteral("—") ? std::nullopt : std::optional<QString>(QStringLiteral("WPM"));
    tiles_ = {
        new StatTile(QStringLiteral("mic.fill"), tr("Words dictated"), words, std::nullopt,
                     wordsCaption),
        new StatTile(QStringLiteral("clock.fill"), tr("Dictation time"), time, std::nullopt,
                     std::nullopt),
        new StatTile(QStringLiteral("bolt.fill"), tr("Speaking speed"), speed, speedUnit,
                     std::nullopt),
        new StatTile(QStringLiteral("hourglass"), tr("Time saved"), timeSaved, std::nullopt,
                     timeSavedCaption),
    };
    // Index i goes to row i / 2 and column i % 2, so tile 2 (speed) lands at row 1, column 0.
    for (int i = 0; i < tiles_.size(); ++i) {
        grid->addWidget(tiles_[i], i / 2, i % 2);
    }
    // Each column as wide as its widest caption: an equal split would cut the week's line
    // while the other column has room.
    grid->setRowStretch(2, 1);
}

}  // namespace halvoro

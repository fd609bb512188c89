#pragma once

#include <QWidget>

namespace halvoro {

class StatTile;

// The activity half of the home card: words and time over speed and time saved. The
// values come formatted; a speed of "—" shows without its unit.
class ActivityContent final : public QWidget {
    Q_OBJECT

  public:
    ActivityContent(const QString& words, const QString& wordsCaption, const QString& time,
                    const QString& speed, const QString& timeSaved, const QString& timeSavedCaption,
                    QWidget* parent = nullptr);

    QList<StatTile*> tiles() const { return tiles_; }

  private:
    QList<StatTile*> tiles_;
};

}  // namespace halvoro

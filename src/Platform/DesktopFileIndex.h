#pragma once

#include <QDateTime>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

namespace halvoro {

// The installed applications' desktop files, indexed once by file id and by window class
// (StartupWMClass), and read again only when an applications folder changes, so that a
// lookup is a few stat calls. Any thread.
class DesktopFileIndex {
  public:
    // The index of the XDG applications folders, shared by the process.
    static DesktopFileIndex& instance();

    // The desktop-file id (file name without ".desktop", subfolders joined by "-") of the
    // application whose file is named after the window class or whose StartupWMClass is it.
    std::optional<QString> idForWindowClass(const QString& instance, const QString& name);

  private:
    struct Folder {
        QString path;
        QSet<QString> topLevelIDs;  // files directly in the folder
    };

    void refreshIfChanged();
    void rebuild(const QStringList& folders);

    std::mutex mutex_;
    QStringList folders_;
    QDateTime builtAt_;
    QDateTime lastChange_;  // the newest folder time seen at the last read
    std::vector<std::pair<QString, QDateTime>> stamps_;  // every folder read, with its time
    std::vector<Folder> index_;
    std::vector<std::pair<QString, QString>> wmClasses_;  // StartupWMClass -> id, in order
};

}  // namespace halvoro

#pragma once

#include <QLineEdit>
#include <QListView>
#include <QTest>

namespace halvoro::test {

// Opens the list's editor on `row` the way a user does, by F2 or by a double click on the
// row's left part; the open editor's first field, or null when none opened.
inline QLineEdit* openRowEditor(QListView& list, int row, bool doubleClick) {
    const QModelIndex index = list.model()->index(row, 0);
    list.setFocus();
    list.setCurrentIndex(index);
    if (doubleClick) {
        const QRect rect = list.visualRect(index);
        const QPoint at(rect.left() + 40, rect.top() + rect.height() / 2);
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, at);
        // QTest's double click leaves the button down, for every later test of the process.
        QTest::mouseRelease(list.viewport(), Qt::LeftButton, {}, at);
    } else {
        QTest::keyClick(&list, Qt::Key_F2);
    }
    if (!list.isPersistentEditorOpen(index) && list.indexWidget(index) == nullptr) {
        for (QLineEdit* editor : list.viewport()->findChildren<QLineEdit*>()) {
            if (editor->isVisible()) {
                return editor;
            }
        }
        return nullptr;
    }
    QWidget* editor = list.indexWidget(index);
    if (auto* field = qobject_cast<QLineEdit*>(editor)) {
        return field;
    }
    return editor != nullptr ? editor->findChild<QLineEdit*>() : nullptr;
}

}  // namespace halvoro::test

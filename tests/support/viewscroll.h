#pragma once

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QScrollBar>

// Scrolls a view down to its last row as a user would, so that a model read as the
// view scrolls reads every page. Returns the rows the model then holds.
inline int scrollToEnd(QAbstractItemView *view)
{
    QAbstractItemModel *model = view->model();
    for (int unchanged = 0; unchanged < 3;) {
        const int before = model->rowCount();
        view->scrollToBottom();
        QCoreApplication::processEvents();
        unchanged = model->rowCount() == before ? unchanged + 1 : 0;
    }
    return model->rowCount();
}

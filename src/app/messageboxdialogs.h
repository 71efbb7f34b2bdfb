/*
 * Dialogs shown as modal Qt boxes over the window passed in, or as top-level boxes when that
 * pointer is null.
 */
#pragma once

#include "common/dialogs.h"

class QWidget;

// The production dialogs: QMessageBox and QInputDialog over a parent window.
class MessageBoxDialogs final : public Dialogs
{
public:
    explicit MessageBoxDialogs(QWidget *parent = nullptr) : parent(parent) {}

    void message(const QString &text) override;
    void information(const QString &text) override;
    void warning(const QString &text) override;
    void error(const QString &text) override;
    bool warningYesNo(const QString &text) override;
    bool confirm(const QString &text) override;
    bool confirmDelete(const QString &text) override;
    bool input(const QString &title, const QString &prompt, QString &value) override;

private:
    QWidget *parent;
};

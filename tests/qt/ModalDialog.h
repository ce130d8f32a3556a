// Working a modal dialog from a test: the action runs once the dialog is up, from the dialog's own
// event loop, and the dialog is closed afterwards should the action not, so a failed check cannot hang.
#pragma once

#include <QApplication>
#include <QDialog>
#include <QTimer>

#include <functional>

#include <gtest/gtest.h>

inline void WhenModalShown(std::function<void(QDialog&)> action) {
    QTimer::singleShot(0, [action] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        action(*dialog);
        if (dialog->isVisible())
            dialog->reject();
    });
}

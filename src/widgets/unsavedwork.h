#pragma once

class QAbstractButton;

// A window in the register pattern: it holds typing not yet saved exactly while its
// save button is enabled (add and edit modes), and saving is pressing that button. The
// main window offers the save before it closes such a window for a newly signed-in user
// whose level may not use it.
class UnsavedWork
{
public:
    virtual ~UnsavedWork() = default;
    virtual QAbstractButton *saveButton() const = 0;
};

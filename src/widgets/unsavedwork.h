#pragma once

// A window that may hold typing not yet saved, such as a register in add or edit mode.
// The main window asks the user whether to save it before it closes the window for a
// newly signed-in user whose level may not use it.
class UnsavedWork
{
public:
    virtual ~UnsavedWork() = default;
    virtual bool hasUnsavedWork() const = 0;
    // Saves as the window's save button would; false when the save was refused (the
    // window has said why).
    virtual bool saveUnsavedWork() = 0;
};

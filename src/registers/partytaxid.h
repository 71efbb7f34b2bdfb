#pragma once

#include "registers/registerstore.h"

#include <QString>

// The tax ID and branch of a customer or supplier (cust_card, cust_branch), as both
// registers show and save them.
namespace partytaxid {

// How the registers and their messages name the tax ID box.
inline const QString Caption = QStringLiteral("เลขประจำตัวผู้เสียภาษี");
inline const QString BranchCaption = QStringLiteral("เลขที่สาขา");

// A register row's check: the tax ID at `column` must pass the tax ID check (or be
// empty), and the branch after it must be one exactly when there is a tax ID.
std::function<QString(const RegisterTable::Row &)> problemOfRow(int column);

} // namespace partytaxid
